// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "deferredinput.h"
#include "nilobjectexception.h"
#include "sound.h"
#include "system.h"
#include "window.h"

#include <QTimer>

#include <typeinfo>

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {
    // The sound libraries take longer to load than Qt needs to show the first window, and the
    // first sound comes more than a second later.
    afterFirstFrame(&Sound::prepare);
}

Application::~Application() {
    Window::deleteClosed();
    Sound::closeAudio();
}

void Application::setMenuBar(QMenuBar *menuBar) {
    m_menuBar = menuBar;
    for (QWidget *widget : topLevelWidgets())
        lendShortcuts(widget);
}

// A Qt shortcut answers only in the window of a widget that holds its action, and a menu bar
// stands in one window at most (on Linux in the main window alone), so each window of the
// program holds the application-wide items as well.
void Application::lendShortcuts(QWidget *widget) const {
    if (!m_menuBar || !qobject_cast<Window *>(widget))
        return;
    for (QMenu *menu : m_menuBar->findChildren<QMenu *>()) {
        for (QAction *item : menu->actions()) {
            if (item->shortcutContext() == Qt::ApplicationShortcut && !widget->actions().contains(item))
                widget->addAction(item);
        }
    }
}

bool Application::notify(QObject *receiver, QEvent *event) {
    if (event->type() == QEvent::Show && receiver->isWidgetType())
        lendShortcuts(static_cast<QWidget *>(receiver));
    if (event->type() == QEvent::Expose && !m_firstFrameDrawn)
        firstFrameDrawn();
    if (deferUserInput(receiver, event))
        return true;
    // Qt cannot unwind an exception through its event loop, so every handler's exception stops
    // at this boundary.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUnhandled(std::current_exception());
        return false;
    }
}

void Application::afterFirstFrame(std::function<void()> work) {
    if (m_firstFrameDrawn)
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    else
        m_afterFirstFrame.push_back(std::move(work));
}

// Queued, so the work waits until the window's expose (and the frame it draws) is done.
void Application::firstFrameDrawn() {
    m_firstFrameDrawn = true;
    for (std::function<void()> &work : std::exchange(m_afterFirstFrame, {}))
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

namespace {

QString describe(const std::exception_ptr &exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const NilObjectException &e) {
        return QStringLiteral("NilObjectException: %1").arg(QString::fromStdString(e.what()));
    } catch (const std::exception &e) {
        return QStringLiteral("%1: %2").arg(QString::fromLatin1(typeid(e).name()),
                                            QString::fromStdString(e.what()));
    } catch (...) {
        return QStringLiteral("an unknown exception");
    }
}

} // namespace

void Application::reportUnhandled(const std::exception_ptr &exception) {
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    // Timers keep firing while the message box is up; each further exception stays unreported.
    MsgBox(QStringLiteral("An exception of class %1 was not handled. The application must shut down.")
               .arg(describe(exception)));
    QCoreApplication::exit(unhandledExceptionStatus);
}
