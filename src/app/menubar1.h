// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMenuBar>

class QAction;

/// The program's one menu bar: File with Quit, and Edit with the usual editing items, which do
/// nothing of their own. The application and the main window share it.
class MenuBar1 : public QMenuBar {
    Q_OBJECT
public:
    /// The shared menu bar, made on the first call.
    static MenuBar1 *instance();

    /// The entry of that name: a menu's own item, a menu item or a separator; nullptr when none.
    QAction *entry(const QString &name) const;

private:
    MenuBar1();
};
