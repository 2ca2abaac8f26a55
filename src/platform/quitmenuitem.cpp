// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "quitmenuitem.h"

#include <QCoreApplication>

QuitMenuItem::QuitMenuItem(QObject *parent) : QAction(parent) {
    setMenuRole(QAction::QuitRole);
    setShortcutContext(Qt::ApplicationShortcut);
    // Ends the loop at once: QCoreApplication::quit would first offer every window a close.
    connect(this, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
}
