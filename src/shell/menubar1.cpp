// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "menubar1.h"

#include "platform/quitmenuitem.h"

#include <QMenu>
#include <QPointer>

#include <array>

namespace {

// Builds the application's menu bar from one constant table. The MenuBar1 constructor walks the
// rows once, turning each Menu row into a menu and adding every other row to the menu it names.
// The object names set on the way are the keys by which entry() later finds an action, while
// instance() hands out one shared bar.
enum class Kind { Menu, Quit, Item, Separator };

struct Entry {
    Kind kind;
    const char *name;
    const char *text;
    const char *shortcut;
    const char *menu;
};

// In creation order, which is also the order on screen.
constexpr auto entries = std::to_array<Entry>({
    {Kind::Menu, "FileMenu", "&File", "", nullptr},
    {Kind::Quit, "FileQuit", "&Quit", "Cmd+Q", "FileMenu"},
    {Kind::Menu, "EditMenu", "&Edit", "", nullptr},
    {Kind::Item, "EditUndo", "&Undo", "Cmd+Z", "EditMenu"},
    {Kind::Separator, "UntitledMenu1", "-", nullptr, "EditMenu"},
    {Kind::Item, "EditCut", "Cu&t", "Cmd+X", "EditMenu"},
    {Kind::Item, "EditCopy", "&Copy", "Cmd+C", "EditMenu"},
    {Kind::Item, "EditPaste", "&Paste", "Cmd+V", "EditMenu"},
    {Kind::Item, "EditClear", "&Delete", "", "EditMenu"},
    {Kind::Separator, "UntitledMenu0", "-", nullptr, "EditMenu"},
    {Kind::Item, "EditSelectAll", "Select &All", "Cmd+A", "EditMenu"},
});
static_assert(entries.size() == 11);

// Shortcuts are written with the Command key; Qt's portable Ctrl is Command on macOS and Ctrl
// everywhere else.
QKeySequence shortcutFromText(const char *text) {
    // "Cmd+Q" becomes "Ctrl+Q" before parsing; an empty text gives an empty sequence, which leaves
    // the item without a shortcut.
    QString portable = QString::fromLatin1(text);
    portable.replace(QLatin1String("Cmd+"), QLatin1String("Ctrl+"));
    return QKeySequence(portable, QKeySequence::PortableText);
}

} // namespace

MenuBar1 *MenuBar1::instance() {
    // The QPointer turns null if the bar is deleted, so the next call makes a fresh one instead of
    // returning a dangling pointer.
    static QPointer<MenuBar1> shared;
    if (!shared)
        shared = new MenuBar1;
    return shared;
}

MenuBar1::MenuBar1() {
    for (const Entry &entry : entries) {
        const QString name = QString::fromLatin1(entry.name);
        const QString text = QString::fromLatin1(entry.text);
        if (entry.kind == Kind::Menu) {
            QMenu *menu = addMenu(text);
            menu->setObjectName(name);
            // entry() compares the names of the bar's actions, not of the menus, so the action
            // needs the name too.
            menu->menuAction()->setObjectName(name);
            continue;
        }
        // Finds the parent among the menus made so far, so a menu's row must stand before the rows
        // of its items.
        auto *menu = findChild<QMenu *>(QString::fromLatin1(entry.menu), Qt::FindDirectChildrenOnly);
        QAction *item = entry.kind == Kind::Quit ? new QuitMenuItem(menu) : new QAction(menu);
        item->setObjectName(name);
        if (entry.kind == Kind::Separator) {
            item->setSeparator(true);
        } else {
            item->setText(text);
            item->setShortcut(shortcutFromText(entry.shortcut));
        }
        menu->addAction(item);
    }
}

QAction *MenuBar1::entry(const QString &name) const {
    for (QAction *menuItem : actions()) {
        if (menuItem->objectName() == name)
            return menuItem;
        for (QAction *item : menuItem->menu()->actions()) {
            if (item->objectName() == name)
                return item;
        }
    }
    return nullptr;
}
