// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "cards/resources.h"
#include "platform/canvas.h"
#include "platform/nilobjectexception.h"
#include "platform/resourcefork.h"

#include <QSet>

#include <limits>

using PictureAccessor = PictureRef (*)();
// Lets a data row hold an accessor, or a null one where no picture is expected.
Q_DECLARE_METATYPE(PictureAccessor)

namespace {

// Counts loads and can be told to fail, so the caching rules can be seen from outside.
class CountingFork : public ResourceFork {
public:
    // The count goes up before the failure is decided, so failed attempts are counted too. A null
    // result plays the part of a picture that would not load.
    PictureRef GetPicture(int number) override {
        ++pictureLoads[number];
        return failing.contains(number) ? nullptr : ResourceFork::GetPicture(number);
    }
    SoundRef GetSound(int number) override {
        ++soundLoads[number];
        return ResourceFork::GetSound(number);
    }
    QHash<int, int> pictureLoads;
    QHash<int, int> soundLoads;
    // Picture numbers that must fail; sounds are not affected.
    QSet<int> failing;
};

} // namespace

// The first tests put a CountingFork in place of the application's resource fork and call the
// accessors, reading the caching rules from its counts. The rest use the application's own
// resources to check which picture belongs to which card or back, and in what sizes. What an
// accessor has loaded outlives a test, so their order matters.
class TestResources : public QObject {
    Q_OBJECT
private slots:
    // The fork is a local of the test and is gone by now. Restoring the application's fork keeps
    // the next test from using a dangling pointer.
    void cleanup() { ResourceFork::restoreApplication(); }

    // The cache tests come first: each needs accessors that nothing has called yet.
    void accessorLoadsOnceAndShares() {
        CountingFork fork;
        ResourceFork::setApplicationForTesting(&fork);
        const PictureRef first = S7();
        const PictureRef second = S7();
        QVERIFY(first);
        QCOMPARE(first, second);
        // Two calls, one load of picture 187: the second call got the kept picture.
        QCOMPARE(fork.pictureLoads.value(187), 1);
        QCOMPARE(s1(), s1());
        QCOMPARE(fork.soundLoads.value(168), 1);
    }

    void failedLoadIsTriedAgain() {
        CountingFork fork;
        fork.failing = {213};
        ResourceFork::setApplicationForTesting(&fork);
        QCOMPARE(k6(), PictureRef());
        QCOMPARE(k6(), PictureRef());
        // A failure is not remembered: two calls that gave null mean two attempts. The third
        // attempt succeeds and is kept, so the further calls below leave the count at 3.
        QCOMPARE(fork.pictureLoads.value(213), 2);
        fork.failing.clear();
        QVERIFY(k6());
        QCOMPARE(k6(), k6());
        QCOMPARE(fork.pictureLoads.value(213), 3);
    }

    void backIsTransparentAndMustLoad() {
        CountingFork fork;
        fork.failing = {194};
        ResourceFork::setApplicationForTesting(&fork);
        // Unlike k6, which hands out null, this accessor raises when its picture is missing, as it
        // has a property to set on it.
        QVERIFY_THROWS_EXCEPTION(NilObjectException, back());
        fork.failing.clear();
        const PictureRef loaded = back();
        QCOMPARE(loaded->transparent(), 1);
        // A later call hands out the same picture and leaves it alone.
        loaded->setTransparent(0);
        QCOMPARE(back(), loaded);
        QCOMPARE(loaded->transparent(), 0);
        // The picture is shared by later tests, so its transparency is put back.
        loaded->setTransparent(1);
        // One failed load and one that worked; the later call added none.
        QCOMPARE(fork.pictureLoads.value(194), 2);
        QCOMPARE(card2()->transparent(), 0);
    }

    void noResourceForkRaises() {
        ResourceFork::setApplicationForTesting(nullptr);
        // No fork at all is a different case from a picture that fails to load: the accessor
        // raises instead of returning null.
        QVERIFY_THROWS_EXCEPTION(NilObjectException, vurorodadov());
        QVERIFY_THROWS_EXCEPTION(NilObjectException, c2());
    }

    // Cards run from two to ace within a suit, in the order hearts, spades, diamonds, clubs, 13
    // numbers to a suit. The queen is the eleventh, so the queen of diamonds is 26 + 11 = 37 and
    // the queen of clubs 39 + 11 = 50.
    void cardFaceTable_data() {
        QTest::addColumn<int>("card");
        QTest::addColumn<PictureAccessor>("face");
        QTest::newRow("0 is no card") << 0 << PictureAccessor(nullptr);
        QTest::newRow("two of hearts") << 1 << &h2;
        QTest::newRow("ten of hearts") << 9 << &h10;
        QTest::newRow("ace of hearts") << 13 << &HE;
        QTest::newRow("two of spades") << 14 << &S2;
        QTest::newRow("ace of spades") << 26 << &SE;
        QTest::newRow("queen of diamonds") << 37 << &RQ;
        QTest::newRow("ace of diamonds") << 39 << &RE;
        QTest::newRow("two of clubs") << 40 << &k2;
        QTest::newRow("queen of clubs") << 50 << &Kq;
        QTest::newRow("ace of clubs") << 52 << &KE;
        QTest::newRow("53 is no card") << 53 << PictureAccessor(nullptr);
        QTest::newRow("-1 is no card") << -1 << PictureAccessor(nullptr);
    }
    void cardFaceTable() {
        QFETCH(int, card);
        QFETCH(PictureAccessor, face);
        Canvas place(nullptr);
        // A picture that is no face is set first, so a number outside 1 to 52 can be seen to leave
        // the place as it was.
        place.setBackdrop(card3());
        showCardFace(&place, card);
        QCOMPARE(place.backdrop(), face ? face() : card3());
        QVERIFY(place.backdrop());
    }

    void everyCardHasItsOwnFace() {
        QSet<Picture *> faces;
        for (int card = 1; card <= 52; ++card) {
            // A fresh canvas has no backdrop, so a card without a face fails here instead of
            // passing with the previous card's picture.
            Canvas place(nullptr);
            showCardFace(&place, card);
            QVERIFY2(place.backdrop(), qPrintable(QString::number(card)));
            QCOMPARE(place.backdrop()->width(), 60);
            QCOMPARE(place.backdrop()->height(), 80);
            faces.insert(place.backdrop().get());
        }
        // The set holds picture addresses, so two cards sharing one picture would make it smaller
        // than 52.
        QCOMPARE(faces.size(), 52);
    }

    void cardBackIndex_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<PictureAccessor>("picture");
        QTest::newRow("0 back") << 0 << &back;
        QTest::newRow("1 card2") << 1 << &card2;
        QTest::newRow("2 card3") << 2 << &card3;
        // The windows hand this whatever the application object holds, so these rows stand for
        // every window.
        QTest::newRow("3, one past the last back") << 3 << PictureAccessor(nullptr);
        QTest::newRow("-1, one before the first") << -1 << PictureAccessor(nullptr);
        QTest::newRow("7") << 7 << PictureAccessor(nullptr);
        // The extremes would expose a range check that does arithmetic on the index, where adding
        // 1 to the largest integer overflows.
        QTest::newRow("the largest integer") << std::numeric_limits<int>::max() << PictureAccessor(nullptr);
        QTest::newRow("the smallest integer") << std::numeric_limits<int>::min() << PictureAccessor(nullptr);
    }
    void cardBackIndex() {
        QFETCH(int, index);
        QFETCH(PictureAccessor, picture);
        Canvas place(nullptr);
        place.setBackdrop(SQ());
        showCardBack(&place, index);
        QCOMPARE(place.backdrop(), picture ? picture() : SQ());
        // The predicate must agree with the drawing: an index counts as a card back exactly when
        // showCardBack changes the place.
        QCOMPARE(isCardBackIndex(index), picture != nullptr);
    }

    void picturesComeAtEveryScale_data() {
        QTest::addColumn<PictureAccessor>("picture");
        QTest::addColumn<QSize>("size");
        QTest::newRow("h10, a face") << &h10 << QSize(60, 80);
        QTest::newRow("back") << &back << QSize(60, 80);
        QTest::newRow("card3") << &card3 << QSize(60, 80);
        QTest::newRow("splash") << &splash << QSize(593, 220);
        QTest::newRow("vurorodadov") << &vurorodadov << QSize(600, 136);
    }
    void picturesComeAtEveryScale() {
        QFETCH(PictureAccessor, picture);
        QFETCH(QSize, size);
        const PictureRef loaded = picture();
        QCOMPARE(QSize(loaded->width(), loaded->height()), size);
        for (int scale = 1; scale <= Picture::maxScale; ++scale) {
            // The chosen variant must have the very scale asked for, so no size is made up from
            // another. At scale 2 a card is 120 by 160 pixels and still 60 by 80 in design pixels.
            QCOMPARE(loaded->variantScale(scale), scale);
            QCOMPARE(loaded->drawable(scale).size(), size * scale);
            QCOMPARE(loaded->drawable(scale).devicePixelRatio(), qreal(scale));
        }
    }

    void picturesAndSoundsAreNumberedApart() {
        QVERIFY(h10());
        QVERIFY(s1());
        QCOMPARE(h10()->width(), 60);
        // WAV data opens with RIFF, so this shows that the sound accessor got a sound and not a
        // picture.
        QVERIFY(s1()->data().startsWith("RIFF"));
        QVERIFY(breakwindow());
        QVERIFY(c2());
    }
};

QUILLMERE_TEST_MAIN(TestResources)
#include "tst_resources.moc"
