// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2esupport.h"

#include "shell/resources.h"
#include "trick/cardplaces.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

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
        for (int place = 0; place < placeCount; ++place)
            QVERIFY2(showsCard(screen, *content, place, back(), defaultBackground),
                     qPrintable(QString::number(place)));
    }

    void startsWithTheSplashThatAClickSkips() {
        QTemporaryDir config;
        Program program(config.path());
        QElapsedTimer clock;
        clock.start();
        std::optional<QRect> splash;
        while (!(splash = findWindow(QStringLiteral("Untitled"))) && clock.elapsed() < 10000)
            QTest::qWait(50);
        QVERIFY2(splash, "the splash window did not appear");
        QCOMPARE(splash->size(), QSize(690, 470));
        QCOMPARE(splash->center(), QGuiApplication::primaryScreen()->geometry().center());

        // The maker's picture, fully shown while the first picture holds.
        const QRect picture(splash->topLeft() + QPoint(58, 167), QSize(600, 136));
        const QImage fullyShown =
            vurorodadov()->changeBrightnessLinear(1, 1, 1)->image().convertToFormat(QImage::Format_RGB32);
        QImage screen;
        while ((screen = grabScreen()).copy(picture) != fullyShown && clock.elapsed() < 8000)
            QTest::qWait(50);
        keepScreenshot(screen, "splash");
        QVERIFY2(screen.copy(picture) == fullyShown, "the maker's picture was never fully shown");

        clickAt(splash->center());
        QElapsedTimer sinceClick;
        sinceClick.start();
        std::optional<QPoint> content;
        while (!(content = findContent(grabScreen(), defaultBackground)) && sinceClick.elapsed() < 3000)
            QTest::qWait(50);
        QVERIFY2(content, "the click did not bring the main window");
        // Long before the sequence would have ended by itself.
        QVERIFY(clock.elapsed() < 13000);
        QTest::qWait(300);
        keepScreenshot(grabScreen(), "after-splash");
        QVERIFY(!findWindow(QStringLiteral("Untitled")));
        QCOMPARE(program.process.state(), QProcess::Running);
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
