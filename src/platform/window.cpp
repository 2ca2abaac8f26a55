// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include "system.h"
#include "timer.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoopLocker>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// Qt keeps a closed widget among its top-level widgets until the event loop deletes it, so the
// open windows are kept here, where a close takes effect at once.
QHash<QString, Window *> &openWindows() {
    static QHash<QString, Window *> windows;
    return windows;
}

const char *const indexProperty = "controlIndex";

// A closed window is deleted only once no handler can still be running on it: handlers let the
// event loop run inside their loops, and a close that arrives there must not pull the window
// from under them. Until then each closed window also keeps the program from quitting, so that
// a handler may close the last window and show the next one.
struct ClosedWindow {
    QPointer<Window> window;
    std::unique_ptr<QEventLoopLocker> keepRunning;
};

std::vector<ClosedWindow> &closedWindows() {
    static std::vector<ClosedWindow> windows;
    return windows;
}

void deleteClosedWindows() {
    std::vector<ClosedWindow> disposing;
    disposing.swap(closedWindows());
    for (ClosedWindow &closed : disposing)
        delete closed.window.data();
    // The lockers go last: with no window left, the program ends here.
}

void disposeLater(Window *window) {
    if (closedWindows().empty())
        afterHandlers(deleteClosedWindows);
    closedWindows().push_back({window, std::make_unique<QEventLoopLocker>()});
}

} // namespace

Window::Window(const QString &name)
    : QWidget(nullptr), m_name(name), m_content(new QWidget(this)), m_layout(new QVBoxLayout(this)) {
    setObjectName(name);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Windows of this program are never resized: the layout keeps them at their design size.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->addWidget(m_content);
    openWindows().insert(name, this);
}

Window::~Window() {
    if (openWindows().value(m_name) == this)
        openWindows().remove(m_name);
}

void Window::deleteClosed() { deleteClosedWindows(); }

Window *Window::findOpen(const QString &name) { return openWindows().value(name); }

void Window::build() {
    onLayout();
    onCreateControls();
    onOpen();
    if (m_open && m_visibleByDesign)
        Show();
}

void Window::Show() {
    if (!m_open)
        return;
    show();
    raise();
    activateWindow();
}

void Window::Close() {
    if (m_open)
        close();
}

void Window::closeEvent(QCloseEvent *event) {
    m_open = false;
    if (openWindows().value(m_name) == this)
        openWindows().remove(m_name);
    for (Timer *timer : findChildren<Timer *>())
        timer->end();
    // The shared menu bar outlives every window that shows it.
    if (m_menuBar) {
        m_layout->setMenuBar(nullptr);
        m_menuBar->hide();
        m_menuBar->setParent(nullptr);
        m_menuBar = nullptr;
    }
    event->accept();
    disposeLater(this);
}

void Window::applyDesign(const WindowDesign &design) {
    setWindowTitle(design.title);
    m_content->setFixedSize(design.width, design.height);
    setHasBackColor(design.hasBackColor, design.backColor);

    Qt::WindowFlags flags = Qt::Window;
    if (design.frame == 4) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        if (design.closeButton)
            flags |= Qt::WindowCloseButtonHint;
        if (design.minimizeButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (design.maximizeButton)
            flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    m_visibleByDesign = design.visible;
    place(design.placement);
}

void Window::place(int placement) {
    if (placement != 2)
        return;
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), sizeHint());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void Window::setHasBackColor(bool hasBackColor, const QColor &colour) {
    m_content->setAutoFillBackground(hasBackColor);
    if (hasBackColor)
        setBackColor(colour);
}

void Window::setMenuBar(QMenuBar *menuBar) {
    m_menuBar = menuBar;
    m_layout->setMenuBar(menuBar);
    if (menuBar)
        menuBar->show();
}

QColor Window::backColor() const { return m_content->palette().color(QPalette::Window); }

void Window::setBackColor(const QColor &colour) {
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::Window, colour);
    m_content->setPalette(palette);
}

Timer *Window::addTimer(const QString &name) {
    auto *timer = new Timer(this);
    registerControl(name, timer);
    return timer;
}

void Window::registerControl(const QString &name, QObject *control, int index) {
    control->setObjectName(name);
    control->setProperty(indexProperty, index);
    m_controls[name].insert(index, control);
}

int Window::controlIndex(const QObject *control) {
    const QVariant index = control->property(indexProperty);
    return index.isValid() ? index.toInt() : -1;
}

QButtonGroup *Window::radioGroup(QObject *parent) {
    QButtonGroup *&group = m_radioGroups[parent];
    if (!group)
        group = new QButtonGroup(this);
    return group;
}

QObject *Window::lookup(const QString &name, int index) const {
    const auto members = m_controls.constFind(name);
    return members == m_controls.cend() ? nullptr : members->value(index);
}

std::string Window::missingControl(const QString &name, int index) const {
    QString what = QStringLiteral("%1 has no control %2").arg(m_name, name);
    if (index >= 0)
        what += QStringLiteral("(%1)").arg(index);
    return what.toStdString();
}

bool Window::onMouseDown(int, int) { return false; }

void Window::mousePressEvent(QMouseEvent *event) {
    const QPoint at = m_content->mapFrom(this, event->position().toPoint());
    onMouseDown(at.x(), at.y());
    event->accept();
}
