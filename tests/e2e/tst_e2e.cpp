// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2esupport.h"

#include "cards/resources.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/system.h"
#include "trick/cardplaces.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

// The face picture of a card number by the card face table.
PictureRef faceOf(int card) {
    static const QList<PictureRef> faces = [] {
        QList<PictureRef> pictures;
        Canvas probe(nullptr);
        for (int number = 1; number <= 52; ++number) {
            showCardFace(&probe, number);
            pictures << probe.backdrop();
        }
        return pictures;
    }();
    return faces.value(card - 1);
}

// The card number whose face each place shows, 0 where it shows none of the 52.
QList<int> facesShown(const QImage &screen, QPoint content, int scale = 1) {
    QList<int> shown;
    for (int place = 0; place < placeCount; ++place) {
        int card = 0;
        for (int candidate = 1; candidate <= 52 && !card; ++candidate) {
            if (showsCard(screen, content, place, faceOf(candidate), defaultBackground, scale))
                card = candidate;
        }
        shown << card;
    }
    return shown;
}

// The splash window's screen rectangle, once it shows; nothing if it has not 10 s after `clock`
// started.
std::optional<QRect> waitForSplash(const QElapsedTimer &clock) {
    std::optional<QRect> splash;
    while (!(splash = findWindow(QStringLiteral("Untitled"))) && clock.elapsed() < 10000)
        QTest::qWait(50);
    return splash;
}

// The screen as soon as `area` of it shows `expected`, or as it is 8 s after `clock` started.
QImage waitForPicture(const QRect &area, const QImage &expected, const QElapsedTimer &clock) {
    QImage screen;
    while ((screen = grabScreen()).copy(area) != expected && clock.elapsed() < 8000)
        QTest::qWait(50);
    return screen;
}

QImage asScreenShows(const QImage &pixels) {
    QImage image = pixels.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// Of the 2 by 2 blocks of `shown` that lie over an edge of the design-size picture (a pixel
// unlike its right or lower neighbour), the share that are not one colour. The design-size
// picture merely doubled has none; a picture drawn at 2x has them along most of its edges.
double finerThanDoubled(const QImage &shown, const QImage &design) {
    int edges = 0, finer = 0;
    for (int y = 0; y + 1 < design.height(); ++y) {
        for (int x = 0; x + 1 < design.width(); ++x) {
            const QRgb p = design.pixel(x, y);
            if (p == design.pixel(x + 1, y) && p == design.pixel(x, y + 1))
                continue;
            ++edges;
            const QRgb corner = shown.pixel(2 * x, 2 * y);
            if (shown.pixel(2 * x + 1, 2 * y) != corner || shown.pixel(2 * x, 2 * y + 1) != corner ||
                shown.pixel(2 * x + 1, 2 * y + 1) != corner)
                ++finer;
        }
    }
    return edges ? double(finer) / edges : 0;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!qgetenv("QUILLMERE_BINARY").isEmpty(), "QUILLMERE_BINARY names the program");
    }

    // Handlers let the event loop run inside their loops; a click that comes meanwhile must wait
    // until the handler is done, or a second press would run inside the first.
    void clicksWaitForAYieldingHandler() {
        QPushButton button(QStringLiteral("Press"));
        button.setGeometry(100, 100, 200, 100);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        clickAt(button.mapToGlobal(button.rect().center()));
        // The click now waits at the X connection, as it would behind a busy handler.
        QTest::qSleep(300);
        for (int pass = 0; pass < 10; ++pass)
            yieldToFramework();
        QCOMPARE(clicks, 0);
        QTRY_COMPARE(clicks, 1);
    }

    // Except in a message box that such a loop opened: it runs a loop of its own.
    void messageBoxFromAYieldTakesClicks() {
        bool answered = false;
        QTimer::singleShot(0, this, [&answered] {
            QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quillmere"), QStringLiteral("Press OK"),
                            QMessageBox::Ok);
            bool forced = false;
            QTimer::singleShot(500, &box, [&box] {
                const QAbstractButton *ok = box.button(QMessageBox::Ok);
                clickAt(ok->mapToGlobal(ok->rect().center()));
            });
            QTimer::singleShot(5000, &box, [&box, &forced] {
                forced = true;
                box.done(0);
            });
            box.exec();
            answered = !forced;
        });
        yieldToFramework();
        QVERIFY(answered);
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

    void goDealsTwentyOneDifferentFaces() {
        QTemporaryDir config;
        Program program(config.path());
        const auto content = program.showMainWindow();
        QVERIFY2(content, "the main window did not appear");
        // "Go!" stands at 527, 464 and is 80 by 19.
        clickAt(*content + QRect(527, 464, 80, 19).center());

        // The deal takes 2.2 s; the last faces may take a moment more to reach the screen.
        QElapsedTimer clock;
        clock.start();
        QImage screen;
        QList<int> shown;
        do {
            QTest::qWait(200);
            screen = grabScreen();
            shown = facesShown(screen, *content);
        } while (shown.contains(0) && clock.elapsed() < 10000);
        keepScreenshot(screen, "dealt");
        QVERIFY2(!shown.contains(0),
                 qPrintable(QStringLiteral("places without a face: %1").arg(shown.count(0))));
        QCOMPARE(QSet<int>(shown.begin(), shown.end()).size(), placeCount);
    }

    void startsWithTheSplashThatAClickSkips() {
        QTemporaryDir config;
        Program program(config.path());
        QElapsedTimer clock;
        clock.start();
        const std::optional<QRect> splash = waitForSplash(clock);
        QVERIFY2(splash, "the splash window did not appear");
        QCOMPARE(splash->size(), QSize(690, 470));
        QCOMPARE(splash->center(), QGuiApplication::primaryScreen()->geometry().center());

        // The maker's picture, fully shown while the first picture holds.
        const QRect picture(splash->topLeft() + QPoint(58, 167), QSize(600, 136));
        const QImage fullyShown =
            vurorodadov()->changeBrightnessLinear(1, 1, 1)->image().convertToFormat(QImage::Format_RGB32);
        QImage screen = waitForPicture(picture, fullyShown, clock);
        keepScreenshot(screen, "splash");
        QVERIFY2(screen.copy(picture) == fullyShown, "the maker's picture was never fully shown");

        // The click lands while the maker's picture holds. From then until the main window shows,
        // the splash may only go on showing that picture: had the click done nothing, the picture
        // would fade out and the title picture follow before the main window came by itself.
        // Two looks in a row, so that one screen caught between two windows' paints cannot decide.
        clickAt(splash->center());
        std::optional<QPoint> content;
        int splashWentOn = 0;
        while (!(content = findContent(screen = grabScreen(), defaultBackground)) && splashWentOn < 2 &&
               clock.elapsed() < 20000) {
            const bool stillHolding =
                !findWindow(QStringLiteral("Untitled")) || screen.copy(picture) == fullyShown;
            splashWentOn = stillHolding ? 0 : splashWentOn + 1;
            QTest::qWait(50);
        }
        QVERIFY2(splashWentOn < 2, "the splash went on after the click");
        QVERIFY2(content, "the click did not bring the main window");
        QTest::qWait(300);
        keepScreenshot(grabScreen(), "after-splash");
        QVERIFY(!findWindow(QStringLiteral("Untitled")));
        QCOMPARE(program.process.state(), QProcess::Running);
    }

    // At scale 2 the pictures come from their own 2x drawings, finer than the design-size
    // pictures doubled, and the places keep their design positions.
    void picturesAreCrispAtScaleTwo() {
        QTemporaryDir config;
        Program program(config.path(), 2);
        QElapsedTimer clock;
        clock.start();
        const std::optional<QRect> splash = waitForSplash(clock);
        QVERIFY2(splash, "the splash window did not appear");
        QCOMPARE(splash->size(), QSize(690, 470) * 2);

        const QRect area(splash->topLeft() + QPoint(58, 167) * 2, QSize(600, 136) * 2);
        const PictureRef fullyShown = vurorodadov()->changeBrightnessLinear(1, 1, 1);
        const QImage expected = asScreenShows(fullyShown->image(2));
        QImage screen = waitForPicture(area, expected, clock);
        keepScreenshot(screen, "splash-scale-2");
        const QImage splashShown = screen.copy(area);
        QVERIFY2(splashShown == expected, "the maker's picture was never fully shown from its 2x drawing");
        const QImage splashDesign = asScreenShows(fullyShown->image(1));
        QVERIFY(splashShown != splashDesign.scaled(splashDesign.size() * 2));
        const double splashFiner = finerThanDoubled(splashShown, splashDesign);
        QVERIFY2(splashFiner > 0.25, qPrintable(QString::number(splashFiner)));

        clickAt(splash->center());
        const auto content = program.showMainWindow();
        QVERIFY2(content, "the main window did not appear at scale 2");
        clickAt(*content + QRect(527, 464, 80, 19).center() * 2);
        QList<int> shown;
        do {
            QTest::qWait(200);
            screen = grabScreen();
            shown = facesShown(screen, *content, 2);
        } while (shown.contains(0) && clock.elapsed() < 20000);
        keepScreenshot(screen, "dealt-scale-2");
        QVERIFY2(!shown.contains(0),
                 qPrintable(QStringLiteral("places without a face: %1").arg(shown.count(0))));
        QCOMPARE(QSet<int>(shown.begin(), shown.end()).size(), placeCount);

        // The lowest card of the first group lies whole.
        const int place = groupSize - 1;
        const QImage cardShown =
            screen.copy(QRect(*content + placePosition(place) * 2, QSize(cardWidth, cardHeight) * 2));
        const QImage cardDesign = cardOn(faceOf(shown[place]), defaultBackground);
        QVERIFY(cardShown != cardDesign.scaled(cardDesign.size() * 2));
        const double cardFiner = finerThanDoubled(cardShown, cardDesign);
        QVERIFY2(cardFiner > 0.25, qPrintable(QString::number(cardFiner)));
    }
};

// The program's own application object, whose event handling the input test looks at.
int main(int argc, char **argv) {
    Application app(argc, argv);
    TestEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_e2e.moc"
