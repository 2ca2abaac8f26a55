// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2esupport.h"

#include "platform/canvas.h"
#include "shell/resources.h"
#include "trick/cardplaces.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The card number whose face each place shows, 0 where it shows none of the 52.
QList<int> facesShown(const QImage &screen, QPoint content) {
    static const QList<PictureRef> faces = [] {
        QList<PictureRef> pictures;
        Canvas probe(nullptr);
        for (int card = 1; card <= 52; ++card) {
            showCardFace(&probe, card);
            pictures << probe.backdrop();
        }
        return pictures;
    }();
    QList<int> shown;
    for (int place = 0; place < placeCount; ++place) {
        int card = 0;
        for (int candidate = 1; candidate <= 52 && !card; ++candidate) {
            if (showsCard(screen, content, place, faces[candidate - 1], defaultBackground))
                card = candidate;
        }
        shown << card;
    }
    return shown;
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
        for (int place = 0; place < placeCount; ++place)
            QVERIFY2(showsCard(screen, *content, place, back(), defaultBackground),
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
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
