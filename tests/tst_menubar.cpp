// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "app/menubar1.h"
#include "trick/window1.h"

#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace {

// Closing alone leaves the window object alive until the event loop deletes it; the second call
// deletes it before this returns, so the next Window1::instance() starts from nothing.
void closeMainWindow() {
    closeIfOpen(QStringLiteral("Window1"));
    Window::deleteClosed();
}

// Keeps the order and includes separators, so one comparison catches a missing, extra or misplaced
// entry.
QStringList namesOf(const QList<QAction *> &entries) {
    QStringList names;
    for (const QAction *entry : entries)
        names << entry->objectName();
    return names;
}

} // namespace

// One menu bar serves the whole run while main windows come and go beneath it: initTestCase()
// makes the bar, and cleanup() removes the main window after each test.
class TestMenuBar : public QObject {
    Q_OBJECT
private slots:
    // As start-up does; the bar made here is the one that every later call must hand out.
    void initTestCase() {
        m_madeAtStartUp = MenuBar1::instance();
        App::instance().setMenuBar(m_madeAtStartUp);
    }
    // Qt Test calls this after each data row too, and also after a failure, so an early return
    // from a failed check leaves no main window for the next test.
    void cleanup() { closeMainWindow(); }

    void entriesInOrder() {
        MenuBar1 *bar = MenuBar1::instance();
        QCOMPARE(namesOf(bar->actions()), (QStringList{"FileMenu", "EditMenu"}));
        QCOMPARE(namesOf(bar->entry(QStringLiteral("FileMenu"))->menu()->actions()), QStringList{"FileQuit"});
        QCOMPARE(namesOf(bar->entry(QStringLiteral("EditMenu"))->menu()->actions()),
                 (QStringList{"EditUndo", "UntitledMenu1", "EditCut", "EditCopy", "EditPaste", "EditClear",
                              "UntitledMenu0", "EditSelectAll"}));
    }

    // Each row's name is also the object name that entries() looks up, so renaming a row changes
    // what is tested.
    void entries_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("separator");
        const QKeySequence none;
        QTest::newRow("FileMenu") << "&File" << none << false;
        QTest::newRow("FileQuit") << "&Quit" << QKeySequence(Qt::CTRL | Qt::Key_Q) << false;
        QTest::newRow("EditMenu") << "&Edit" << none << false;
        QTest::newRow("EditUndo") << "&Undo" << QKeySequence(Qt::CTRL | Qt::Key_Z) << false;
        QTest::newRow("UntitledMenu1") << "" << none << true;
        QTest::newRow("EditCut") << "Cu&t" << QKeySequence(Qt::CTRL | Qt::Key_X) << false;
        QTest::newRow("EditCopy") << "&Copy" << QKeySequence(Qt::CTRL | Qt::Key_C) << false;
        QTest::newRow("EditPaste") << "&Paste" << QKeySequence(Qt::CTRL | Qt::Key_V) << false;
        QTest::newRow("EditClear") << "&Delete" << none << false;
        QTest::newRow("UntitledMenu0") << "" << none << true;
        QTest::newRow("EditSelectAll") << "Select &All" << QKeySequence(Qt::CTRL | Qt::Key_A) << false;
    }
    void entries() {
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, separator);
        const QAction *entry = MenuBar1::instance()->entry(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(entry);
        QCOMPARE(entry->text(), text);
        QCOMPARE(entry->shortcut(), shortcut);
        QCOMPARE(entry->isSeparator(), separator);
        QVERIFY(entry->isEnabled());
    }

    void sharedByTheApplicationAndTheMainWindow() {
        Window1 *window = Window1::instance();
        // Comes first because a null pointer here could equal a null bar in the comparisons below.
        QVERIFY(m_madeAtStartUp);
        QCOMPARE(MenuBar1::instance(), m_madeAtStartUp.data());
        QCOMPARE(App::instance().menuBar(), m_madeAtStartUp.data());
        QCOMPARE(window->menuBar(), m_madeAtStartUp.data());
    }

    void standsAboveTheContent() {
        Window1 *window = Window1::instance();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QMenuBar *bar = MenuBar1::instance();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->window(), window);
        QCOMPARE(window->content()->size(), QSize(651, 504));
        // A bar of height 0 at the top would have its bottom at -1 and so satisfy the next check
        // with content at 0.
        QVERIFY(bar->height() > 0);
        // QRect::bottom() is the last row inside the bar: at y 0 and height 22 it gives 21, so the
        // content must start at 22.
        QCOMPARE(window->content()->y(), bar->geometry().bottom() + 1);
    }

    void outlivesAClosedMainWindow() {
        // A QPointer turns null when its object is deleted. Qt deletes a widget's children with
        // it, so the bar survives only if it has left the window by then.
        QPointer<QMenuBar> bar = Window1::instance()->menuBar();
        closeMainWindow();
        QVERIFY(bar);
        QCOMPARE(Window1::instance()->menuBar(), bar.data());
    }

    // The loop runs here as in the program, so that Quit has a loop to end.
    void quitsFromEveryWindow_data() {
        QTest::addColumn<bool>("fromMainWindow");
        QTest::newRow("main window") << true;
        QTest::newRow("a window without a menu bar") << false;
    }
    void quitsFromEveryWindow() {
        QFETCH(bool, fromMainWindow);
        QPointer<Window> other;
        Window *target = nullptr;
        if (fromMainWindow) {
            target = Window1::instance();
        } else {
            other = new Window(QStringLiteral("Other"));
            WindowDesign design;
            design.width = 200;
            design.height = 100;
            other->applyDesign(design);
            other->Show();
            target = other;
        }
        // Qt matches window shortcuts against the active window, so a key sent earlier could be
        // ignored.
        QVERIFY(QTest::qWaitForWindowActive(target));

        // Without this guard a Quit that does nothing would hang the run. After ten seconds the
        // loop ends with 1 instead of the expected 0. Being local, the timer cannot fire into a
        // later row.
        QTimer neverQuit;
        neverQuit.setSingleShot(true);
        connect(&neverQuit, &QTimer::timeout, this, [] { QCoreApplication::exit(1); });
        neverQuit.start(10000);
        // Queued before exec(), so the key arrives once the loop is running.
        QTimer::singleShot(0, target, [target] { QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier); });
        QCOMPARE(QCoreApplication::exec(), 0);
        if (other)
            other->Close();
    }

private:
    // Becomes null if the bar is ever deleted, which a plain pointer would hide.
    QPointer<MenuBar1> m_madeAtStartUp;
};

QUILLMERE_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
