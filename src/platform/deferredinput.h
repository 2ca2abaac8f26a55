// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QEvent;
class QObject;

/// Handlers let the event loop run inside their loops. A click or key that comes meanwhile is
/// held back and delivered, in order, once no handler is inside such a loop: a second press of
/// a button whose handler is still running would otherwise run inside the first.
///
/// Returns true when `event`, bound for `receiver`, was taken to be delivered later.
bool deferUserInput(QObject *receiver, QEvent *event);
