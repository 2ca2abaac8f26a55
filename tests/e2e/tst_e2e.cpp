// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2esupport.h"

#include "shell/resources.h"
#include "trick/cardplaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The first card place that does not show the picture on that background, or -1.
int firstPlaceNotShowing(const QImage &screen, QPoint content, const PictureRef &picture,
                         const QColor &background) {
    for (int place = 0; place < placeCount; ++place) {
        if (!showsCard(screen, content, place, picture, background))
            return place;
    }
    return -1;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!qgetenv("QUILLMERE_BINARY").isEmpty(), "QUILLMERE_BINARY names the program");
    }

    void opensWithBacksOnTheBackground() {
        QTemporaryDir config;
        Program program(config.path());
        const auto content = program.showMainWindow();
        QVERIFY2(content, "the main window did not appear");
        const QImage screen = grabScreen();
        keepScreenshot(screen, "opening");
        QCOMPARE(firstPlaceNotShowing(screen, *content, back(), defaultBackground), -1);
    }

    void honoursStoredSettings() {
        QTemporaryDir config;
        QVERIFY(QDir(config.path()).mkpath(QStringLiteral("Vennaro")));
        QFile stored(config.filePath(QStringLiteral("Vennaro/Quillmere.json")));
        QVERIFY(stored.open(QIODevice::WriteOnly));
        stored.write(R"({"cardback": 2, "backround": "&cBCFFC1"})");
        stored.close();

        const QColor background(0xBC, 0xFF, 0xC1);
        Program program(config.path());
        const auto content = program.showMainWindow(background);
        QVERIFY2(content, "the main window did not appear on the stored colour");
        const QImage screen = grabScreen();
        keepScreenshot(screen, "stored");
        QCOMPARE(firstPlaceNotShowing(screen, *content, card3(), background), -1);
    }

    void quitsOnCtrlQ() {
        QTemporaryDir config;
        Program program(config.path());
        const auto content = program.showMainWindow();
        QVERIFY2(content, "the main window did not appear");
        const QPoint inside = *content + QPoint(600, 300);
        QVERIFY(
            xdotool({QStringLiteral("mousemove"), QString::number(inside.x()), QString::number(inside.y())}));
        pressKeys(QStringLiteral("ctrl+q"));
        QCOMPARE(program.waitForExit(), std::optional<int>(0));
        QCOMPARE(program.process.exitStatus(), QProcess::NormalExit);
        // Nothing is saved at quit.
        QVERIFY(QDir(config.path()).isEmpty());
    }

    void preferencesChangeTheBacksAndTheBackground() {
        QTemporaryDir config;
        Program program(config.path());
        const auto content = program.showMainWindow();
        QVERIFY2(content, "the main window did not appear");
        clickAt(*content + QPoint(591, 20));
        std::optional<QRect> prefs;
        QTRY_VERIFY_WITH_TIMEOUT((prefs = findWindow(QStringLiteral("Preferences"))).has_value(), 5000);
        QCOMPARE(prefs->size(), QSize(516, 270));
        // The window's own coordinates: card back 1's radio button, colour 5's, then "Save".
        clickAt(prefs->topLeft() + QPoint(142, 174));
        clickAt(prefs->topLeft() + QPoint(447, 206));
        QTest::qWait(300);
        keepScreenshot(grabScreen(), "preferences");
        clickAt(prefs->topLeft() + QPoint(444, 250));

        const QColor chosen(0xE3, 0xD3, 0xFF);
        const auto applied = program.showMainWindow(chosen, 5000);
        QVERIFY2(applied, "the main window did not take the chosen colour");
        QCOMPARE(*applied, *content);
        QTRY_VERIFY_WITH_TIMEOUT(!findWindow(QStringLiteral("Preferences")), 5000);
        const QImage screen = grabScreen();
        keepScreenshot(screen, "saved");
        for (int place = 0; place < placeCount; ++place)
            QVERIFY2(showsCard(screen, *applied, place, card2(), chosen), qPrintable(QString::number(place)));

        // Started again, the program shows what was saved.
        program.process.kill();
        program.process.waitForFinished();
        Program again(config.path());
        const auto reopened = again.showMainWindow(chosen);
        QVERIFY2(reopened, "the saved colour did not come back");
        const QImage restarted = grabScreen();
        for (int place = 0; place < placeCount; ++place)
            QVERIFY2(showsCard(restarted, *reopened, place, card2(), chosen),
                     qPrintable(QString::number(place)));
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
