// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "deferredinput.h"

#include "system.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>

#include <deque>
#include <memory>

namespace {

struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
};

std::deque<HeldEvent> &held() {
    static std::deque<HeldEvent> events;
    return events;
}

bool delivering = false;

bool isUserInput(const QEvent *event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return true;
    default:
        return false;
    }
}

void deliverHeld() {
    delivering = true;
    while (!held().empty()) {
        HeldEvent next = std::move(held().front());
        held().pop_front();
        if (next.receiver)
            QCoreApplication::sendEvent(next.receiver, next.event.get());
    }
    delivering = false;
}

} // namespace

bool deferUserInput(QObject *receiver, QEvent *event) {
    // Only what the window system hands to a window: the window passes it on to its controls,
    // and a held press and its release stay in order.
    if (!receiver->isWindowType() || !isUserInput(event))
        return false;
    // A message box shown from inside such a loop runs a loop of its own and must be answerable;
    // while it is up, the program's other windows take no input anyway.
    if (QGuiApplication::modalWindow())
        return false;
    if (!isYielding() && (held().empty() || delivering))
        return false;
    if (held().empty())
        afterHandlers(deliverHeld);
    held().push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    return true;
}
