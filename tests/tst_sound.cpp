// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "splashdriver.h"
#include "testsupport.h"
#include "tricksupport.h"

#include "platform/nilobjectexception.h"
#include "platform/resourcefork.h"
#include "shell/window2.h"
#include "trick/window1.h"

#include <QSet>

#include <functional>

using Scene = std::function<void()>;
Q_DECLARE_METATYPE(Scene)

namespace {

class MissingSounds : public ResourceFork {
public:
    SoundRef GetSound(int number) override {
        return missing.contains(number) ? nullptr : ResourceFork::GetSound(number);
    }
    QSet<int> missing;
};

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void cleanup() {
        ResourceFork::restoreApplication();
        closeAllWindows();
    }

    // First: each row needs its sound's accessor not to have loaded it yet.
    void missingSoundRaisesWhereItIsPlayed_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Scene>("playIt");
        QTest::newRow("splash, first picture fully shown") << 169 << "breakwindow" << Scene([] {
            Window2 *splash = freshSplash();
            advance(splash, firstHandOverTick - 1);
            tick(splash, 1);
        });
        QTest::newRow("deal, first card") << 168 << "s1" << Scene([] {
            Window1 *window = freshMainWindow();
            press(window, QStringLiteral("PushButton2"));
            window->Timer1_Action();
        });
        QTest::newRow("reveal, third answer") << 170 << "c2" << Scene([] {
            Window1 *window = freshMainWindow();
            dealWhole(window);
            press(window, QStringLiteral("row1"));
            press(window, QStringLiteral("row2"));
            window->row3_Action();
        });
    }
    void missingSoundRaisesWhereItIsPlayed() {
        QFETCH(int, number);
        QFETCH(QString, name);
        QFETCH(Scene, playIt);
        MissingSounds fork;
        fork.missing = {number};
        ResourceFork::setApplicationForTesting(&fork);
        QString raised;
        try {
            playIt();
        } catch (const NilObjectException &e) {
            raised = QString::fromStdString(e.what());
        }
        QCOMPARE(raised, QStringLiteral("the resource %1 cannot be loaded").arg(name));
        QCOMPARE(recorded().playsOf(number), 0);
    }
};

QUILLMERE_TEST_MAIN(TestSound)
#include "tst_sound.moc"
