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
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
