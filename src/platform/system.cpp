// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <utility>
#include <vector>

#include "diagnostics.h"

namespace {

SystemSeams &seams() {
    static SystemSeams installed;
    return installed;
}

} // namespace

void setSystemSeams(SystemSeams installed) { seams() = std::move(installed); }

namespace {

int handlerLoops = 0;
std::vector<void (*)()> waitingForHandlers;

void runOrWait(void (*work)()) {
    if (handlerLoops > 0)
        waitingForHandlers.push_back(work);
    else
        work();
}

// Marks a handler that lets the event loop run: processEvents from inside its loop, or the
// loop of a modal box. Work that waits for handlers is posted again as the last one leaves, so
// nothing spins while a message box waits for the user.
class HandlerLoop {
public:
    HandlerLoop() { ++handlerLoops; }
    ~HandlerLoop() {
        if (--handlerLoops > 0)
            return;
        for (void (*work)() : std::exchange(waitingForHandlers, {}))
            afterHandlers(work);
    }
    HandlerLoop(const HandlerLoop &) = delete;
    HandlerLoop &operator=(const HandlerLoop &) = delete;
};

} // namespace

void yieldToFramework() {
    const HandlerLoop inLoop;
    QCoreApplication::processEvents();
}

bool isYielding() { return handlerLoops > 0; }

void afterHandlers(void (*work)()) {
    QTimer::singleShot(0, qApp, [work] { runOrWait(work); });
}

void MsgBox(const QString &text) {
    // The box's loop runs inside the handler that shows it.
    const HandlerLoop inLoop;
    if (seams().msgBox) {
        seams().msgBox(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void Beep() {
    if (seams().beep) {
        seams().beep();
        return;
    }
    QApplication::beep();
}

void ShowURL(const QString &url) {
    if (seams().showUrl) {
        seams().showUrl(url);
        return;
    }
    // Nothing reports back to the program; a desktop without a browser gets one diagnostic line.
    if (!QDesktopServices::openUrl(QUrl(url)))
        qCWarning(lcQuillmere, "no browser could open %s", qPrintable(url));
}

void setTextStyle(QWidget *control, int pixelSize, bool bold) {
    QFont font = control->font();
    // Sizes are pixel sizes, so each label fits its box whatever the screen's dots per inch.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(bold);
    control->setFont(font);
}
