// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "trick/gathering.h"

namespace {

// Both ends are included, so range(7, 13) gives seven places; a first greater than last gives an
// empty list.
QList<int> range(int first, int last) {
    QList<int> values;
    for (int value = first; value <= last; ++value)
        values << value;
    return values;
}

// Card numbers that tell at a glance which place they came from.
CardRow numberedByPlace() {
    CardRow kort{};
    for (int place = 0; place < placeCount; ++place)
        kort[place] = 100 + place;
    return kort;
}

} // namespace

// Each table lists, for one case, where every card must come from. Since a card's number is 100
// plus its place, one list can check both the index that gatheredPlace computes and the card that
// gather really moves.
class TestGathering : public QObject {
    Q_OBJECT
private slots:
    void gatheringPutsTheNamedGroupInTheMiddle_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("placeAtPilePosition");
        // Pile position 0 takes place 7 here, so card 107 must lie there; position 7 takes place
        // 0, card 100.
        QTest::newRow("row 1") << 1 << range(7, 13) + range(0, 6) + range(14, 20);
        QTest::newRow("row 2: place order") << 2 << range(0, 20);
        QTest::newRow("row 3") << 3 << range(0, 6) + range(14, 20) + range(7, 13);
    }
    void gatheringPutsTheNamedGroupInTheMiddle() {
        QFETCH(int, row);
        QFETCH(QList<int>, placeAtPilePosition);
        CardRow kortmix{};
        int positions = 0;
        // The callback counts steps: it must run once per pile position, 21 times in all.
        gather(numberedByPlace(), row, kortmix, [&] { ++positions; });
        QCOMPARE(positions, placeCount);
        for (int m = 0; m < placeCount; ++m) {
            QCOMPARE(gatheredPlace(row, m), placeAtPilePosition[m]);
            QCOMPARE(kortmix[m], 100 + placeAtPilePosition[m]);
        }
    }

    void otherRowValuesGatherNothing_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("0") << 0;
        QTest::newRow("4") << 4;
        QTest::newRow("-1") << -1;
    }
    void otherRowValuesGatherNothing() {
        QFETCH(int, row);
        CardRow kortmix{};
        // 7 is below every number numberedByPlace gives out, so a single card written by gather
        // would show.
        kortmix.fill(7);
        int positions = 0;
        gather(numberedByPlace(), row, kortmix, [&] { ++positions; });
        QCOMPARE(positions, 0);
        CardRow untouched{};
        untouched.fill(7);
        QCOMPARE(kortmix, untouched);
        QCOMPARE(gatheredPlace(row, 0), -1);
    }

    void dealBackGoesToEachGroupInTurn_data() {
        QTest::addColumn<int>("group");
        QTest::addColumn<QList<int>>("pilePositions");
        QTest::newRow("group 0") << 0 << QList<int>{0, 3, 6, 9, 12, 15, 18};
        QTest::newRow("group 1") << 1 << QList<int>{1, 4, 7, 10, 13, 16, 19};
        QTest::newRow("group 2") << 2 << QList<int>{2, 5, 8, 11, 14, 17, 20};
    }
    void dealBackGoesToEachGroupInTurn() {
        QFETCH(int, group);
        QFETCH(QList<int>, pilePositions);
        const CardRow pile = numberedByPlace();
        CardRow kort{};
        dealBack(pile, kort);
        // Card j of a group comes from pile position 3 * j + group. For group 1 and j = 2 that is
        // position 7, so kort[9] must be 107.
        for (int j = 0; j < groupSize; ++j)
            QCOMPARE(kort[groupSize * group + j], 100 + pilePositions[j]);
    }
};

QUILLMERE_TEST_MAIN(TestGathering)
#include "tst_gathering.moc"
