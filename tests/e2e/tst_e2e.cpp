// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2esupport.h"

#include "shell/resources.h"
#include "trick/cardplaces.h"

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
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
