// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "platform/window.h"
#include "shell/startup.h"

#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <cstdio>

// The program starts as it does for a user, in a child process of this test with a command line
// of the test's choice; the child reports how its windows came up, one "key=value" line each.

namespace {

// Set only for the child. It makes main run the program instead of the tests and makes
// scheduleReport queue the report.
const char probeVariable[] = "QUILLMERE_STARTUP_PROBE";

QString directionName(Qt::LayoutDirection direction) {
    return direction == Qt::RightToLeft ? QStringLiteral("right to left") : QStringLiteral("left to right");
}

// Runs in the child from its event loop. A missing window ends the child with code 1, which
// startWith passes on to the test.
void reportStartup() {
    QTextStream out(stdout);
    auto *splash = Window::findOpen(QStringLiteral("Window2"));
    if (!splash) {
        out << "splash=none\n";
        QCoreApplication::exit(1);
        return;
    }
    out << "platform=" << QGuiApplication::platformName() << '\n'
        << "style=" << QApplication::style()->name()
        << '\n'
        // Qt puts a title given on its command line on the native window alone.
        << "splash title=" << splash->windowHandle()->title() << '\n'
        << "splash direction=" << directionName(splash->layoutDirection()) << '\n'
        << "pixel ratio=" << splash->devicePixelRatioF() << '\n';
    // A press in the splash brings the main window at once.
    QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Looked up straight after the click, without waiting, so the main window has to be open by
    // the time the click returns.
    auto *main = Window::findOpen(QStringLiteral("Window1"));
    if (!main) {
        out << "main=none\n";
        QCoreApplication::exit(1);
        return;
    }
    auto *go = main->control<QPushButton>(QStringLiteral("PushButton2"));
    out << "main title=" << main->windowHandle()->title() << '\n'
        << "main direction=" << directionName(main->layoutDirection()) << '\n'
        << "menu bar direction=" << directionName(main->menuBar()->layoutDirection()) << '\n'
        << "Go! direction=" << directionName(go->layoutDirection()) << '\n';
    // The stream buffers its text, so it is written out before the exit is requested. On the early
    // returns above, the stream's destructor does this.
    out.flush();
    QCoreApplication::exit(0);
}

// Qt calls this while the application object is being constructed, in the test process too, hence
// the check of the variable. No window exists that early; the zero timer puts the report off until
// the event loop runs.
void scheduleReport() {
    if (qEnvironmentVariableIsSet(probeVariable))
        QTimer::singleShot(0, &reportStartup);
}
Q_COREAPP_STARTUP_FUNCTION(scheduleReport)

struct Startup {
    // Stays -1 when the child does not start, crashes or runs out of time, so a check for 0 fails
    // in all these cases.
    int exitCode = -1;
    // A key the child did not report reads as an empty string, which matches none of the expected
    // values.
    QHash<QString, QString> report;
    QString errors;
};

// Starts this same executable again and waits for it to end. The caller's variables go in last, so
// they replace inherited ones of the same name.
Startup startWith(const QStringList &arguments, const QHash<QString, QString> &environment = {}) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(probeVariable), QStringLiteral("1"));
    for (auto it = environment.begin(); it != environment.end(); ++it)
        env.insert(it.key(), it.value());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    Startup started;
    // Also false when the child could not be started. After the kill, the second wait lets the
    // process end before its QProcess is destroyed.
    if (!child.waitForFinished(30000)) {
        child.kill();
        child.waitForFinished();
        return started;
    }
    started.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    started.errors = QString::fromLocal8Bit(child.readAllStandardError());
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        // Splits at the first equals sign, so a value may contain more of them. Lines without a
        // key are skipped, as is the empty piece after the final newline.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            started.report.insert(line.left(equals), line.mid(equals + 1));
    }
    return started;
}

} // namespace

// Apart from the name check, each test starts a child and compares its report with fixed values or
// with the style of this process.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // The desktop matches the running program to its installed entry by this name.
    void namedAsItsDesktopEntry() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral(QUILLMERE_APP_ID));
    }

    void qtOptionsChangeNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        // In the rows with Qt options, each option would show in the report if Qt acted on it:
        // "-platform minimal", for instance, would change the platform from offscreen to minimal.
        QTest::newRow("none") << QStringList();
        QTest::newRow("right to left") << QStringList{QStringLiteral("-reverse")};
        QTest::newRow("window title") << QStringList{QStringLiteral("-qwindowtitle"), QStringLiteral("X")};
        QTest::newRow("style") << QStringList{QStringLiteral("-style"), QStringLiteral("windows")};
        QTest::newRow("platform") << QStringList{QStringLiteral("-platform"), QStringLiteral("minimal")};
        QTest::newRow("all at once") << QStringList{
            QStringLiteral("-reverse"), QStringLiteral("-qwindowtitle"), QStringLiteral("X"),
            QStringLiteral("-style"),   QStringLiteral("windows"),       QStringLiteral("-platform"),
            QStringLiteral("minimal")};
        QTest::newRow("not Qt's") << QStringList{QStringLiteral("--help"), QStringLiteral("cards.txt")};
    }
    void qtOptionsChangeNothing() {
        QFETCH(QStringList, arguments);
        const Startup started = startWith(arguments);
        QVERIFY2(started.exitCode == 0, qPrintable(started.errors));
        QCOMPARE(started.report.value(QStringLiteral("platform")), QStringLiteral("offscreen"));
        QCOMPARE(started.report.value(QStringLiteral("style")), QApplication::style()->name());
        QCOMPARE(started.report.value(QStringLiteral("splash title")), QStringLiteral("Untitled"));
        QCOMPARE(started.report.value(QStringLiteral("splash direction")), QStringLiteral("left to right"));
        QCOMPARE(started.report.value(QStringLiteral("main title")), QStringLiteral("Quillmere"));
        QCOMPARE(started.report.value(QStringLiteral("main direction")), QStringLiteral("left to right"));
        QCOMPARE(started.report.value(QStringLiteral("menu bar direction")), QStringLiteral("left to right"));
        QCOMPARE(started.report.value(QStringLiteral("Go! direction")), QStringLiteral("left to right"));
    }

    // What users set for Qt in the environment still reaches it.
    void qtEnvironmentStillApplies_data() {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The ratio is reported as text, and QTextStream writes 2.0 as "2".
        QTest::newRow("scale factor") << "QT_SCALE_FACTOR"
                                      << "2"
                                      << "pixel ratio"
                                      << "2";
        QTest::newRow("style") << "QT_STYLE_OVERRIDE"
                               << "windows"
                               << "style"
                               << "windows";
    }
    void qtEnvironmentStillApplies() {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Without the variable the value has to differ; otherwise the comparison below would pass
        // even if the variable had no effect.
        QVERIFY(startWith({}).report.value(key) != expected);
        const Startup started = startWith({}, {{variable, value}});
        QVERIFY2(started.exitCode == 0, qPrintable(started.errors));
        QCOMPARE(started.report.value(key), expected);
    }
};

// The test seams go in for both roles. The child then leaves through runQuillmere before App is
// constructed, since a process may hold only one application object; the test process needs its
// own App for the style and desktop name it compares.
int main(int argc, char **argv) {
    installTestSeams();
    if (qEnvironmentVariableIsSet(probeVariable))
        return runQuillmere(argc, argv);
    App app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
