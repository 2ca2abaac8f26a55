// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAction>

/// The Quit menu item: it ends the event loop with status 0. Its shortcut works in every window
/// of the program, also in those that show no menu bar (the application lends it to them).
class QuitMenuItem : public QAction {
    Q_OBJECT
public:
    explicit QuitMenuItem(QObject *parent = nullptr);
};
