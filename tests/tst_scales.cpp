// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures on screens of other scales. The test runs on offscreen screens of scale 1, 1.5, 2 and
// 3 (scales.json), side by side.
#include "platform/canvas.h"
#include "platform/picture.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include <array>

namespace {

// Width and height differ, so a mix-up of the two shows in the size checks.
const QSize designSize(6, 4);

// Makes a variant as the program would load it: scale times the design size in pixels. At scale 2
// that is 12 by 8.
QImage filled(int scale, QRgb colour) {
    QImage image(designSize * scale, QImage::Format_ARGB32);
    // With the ratio set, Qt treats the larger image as still 6 by 4 units in size.
    image.setDevicePixelRatio(scale);
    image.fill(colour);
    return image;
}

// One-pixel squares of black and white: scaled by anything but a whole number they blend.
QImage checkers(int scale) {
    // The sum of the coordinates decides the colour: (0, 0) is black and (1, 0) white. The
    // transparency test relies on this.
    QImage image(designSize * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// Every pixel a colour of its own, so a picture that is shifted or scaled wrongly shows.
QImage gradient(int scale) {
    // The factors keep the channels within range even at 3x, where x reaches 17 and y 11: 17 * 14
    // = 238 and 255 - 11 * 20 = 35. Alpha starts at 128, so the pixels are partly transparent and
    // a change to alpha would show as well.
    QImage image(designSize * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 14, 255 - y * 20, (x * y) % 256, 128 + y));
    return image;
}

constexpr QRgb red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff;
// Indexed by scale - 1, so a variant of scale 2 is expected to draw colour 1, green.
constexpr std::array<QRgb, 3> colourAtScale = {red, green, blue};

// The design-size pixels red, the 2x ones green and the 3x ones blue.
PictureRef threeColours() {
    // The design-size image is handed over at once, the larger ones as functions that the picture
    // calls when it needs them.
    auto picture = std::make_shared<Picture>(filled(1, red));
    picture->addVariant(2, [] { return filled(2, green); });
    picture->addVariant(3, [] { return filled(3, blue); });
    return picture;
}

QScreen *screenOfScale(qreal ratio) {
    for (QScreen *screen : QGuiApplication::screens()) {
        // The ratio is a floating-point number, so it is compared with a tolerance.
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio))
            return screen;
    }
    // initTestCase checks that the four scales used here exist, which is why the tests use the
    // result without testing it for null.
    return nullptr;
}

// A canvas alone in a window of its own on the screen of that scale.
struct ShownCanvas {
    explicit ShownCanvas(QScreen *screen) : canvas(&window) {
        // Global coordinates decide which screen a window opens on, so the offset starts from that
        // screen's own corner.
        window.setGeometry(QRect(screen->geometry().topLeft() + QPoint(20, 20), designSize));
        canvas.setGeometry(QRect(QPoint(0, 0), designSize));
        window.show();
    }
    // Declared before the canvas, which has it as parent. Members are destroyed in reverse order,
    // so the canvas goes first and the window does not try to delete a child that is not on the
    // heap.
    QWidget window;
    Canvas canvas;
};

// An event filter to be installed on a canvas. It counts paint events and notes the backdrop
// before the canvas handles the event.
struct PaintCounter : QObject {
    int paints = 0;
    // The backdrop each paint drew.
    QList<PictureRef> painted;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            // The cast holds because the tests install this filter on canvases only.
            painted << static_cast<Canvas *>(watched)->backdrop();
        }
        // Returning false passes the event on, so the canvas still paints.
        return false;
    }
};

// Runs the event loop, without sleeping, until the canvas has painted `paints` times.
bool spinUntilPainted(const PaintCounter &counter, int paints) {
    // The limit of 5 seconds turns a paint that does not come into a false result instead of an
    // endless loop.
    QElapsedTimer clock;
    clock.start();
    while (counter.paints < paints && clock.elapsed() < 5000)
        QCoreApplication::processEvents();
    return counter.paints >= paints;
}

} // namespace

// The tests give pictures variants that can be told apart by colour or pattern, then read pixels
// back to see which variant was drawn and how. The first ones ask Picture directly for a ratio;
// the later ones show a Canvas on a screen of that scale and also watch when it paints.
class TestScales : public QObject {
    Q_OBJECT
private slots:
    // Fails the whole run at the start if the platform was not set up with the four screens.
    void initTestCase() {
        for (const qreal ratio : {1.0, 1.5, 2.0, 3.0})
            QVERIFY2(screenOfScale(ratio), qPrintable(QStringLiteral("no screen of scale %1").arg(ratio)));
    }

    // The rule is the smallest variant at least as large as the ratio, so detail is scaled down
    // rather than made up. Above the largest variant that one is scaled up: 1.25 takes 2x, 4 takes
    // 3x.
    void variantChoice_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("scale 0.75: the design size") << 0.75 << 1;
        QTest::newRow("scale 1: the design size") << 1.0 << 1;
        QTest::newRow("scale 1.25: 2x, scaled down") << 1.25 << 2;
        QTest::newRow("scale 1.5: 2x, scaled down") << 1.5 << 2;
        QTest::newRow("scale 2: 2x") << 2.0 << 2;
        QTest::newRow("scale 2.5: 3x, scaled down") << 2.5 << 3;
        QTest::newRow("scale 3: 3x") << 3.0 << 3;
        QTest::newRow("scale 4: 3x, scaled up") << 4.0 << 3;
    }
    void variantChoice() {
        QFETCH(qreal, ratio);
        QFETCH(int, scale);
        const PictureRef picture = threeColours();
        QCOMPARE(picture->variantScale(ratio), scale);
        // Made from the chosen variant, at the device's own pixels.
        const QImage &drawn = picture->drawable(ratio);
        // The result is rounded to whole device pixels: ratio 1.5 gives 9 by 6, and 1.25 gives 7.5
        // by 5, rounded to 8 by 5.
        QCOMPARE(drawn.size(), (QSizeF(designSize) * ratio).toSize());
        QCOMPARE(drawn.devicePixelRatio(), ratio);
        // The variants are of one colour, so a single pixel tells which of them was the source,
        // even after scaling.
        QCOMPARE(drawn.pixel(0, 0), colourAtScale[std::size_t(scale - 1)]);
        // The program works in design pixels whatever is drawn.
        QCOMPARE(QSize(picture->width(), picture->height()), designSize);
    }

    // A missing scale is replaced by the next larger one that is there, and by the largest one
    // left if none is larger.
    void missingVariants_data() {
        QTest::addColumn<bool>("with2x");
        QTest::addColumn<bool>("with3x");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("scale");
        QTest::newRow("no 2x: scale 2 draws 3x") << false << true << 2.0 << 3;
        QTest::newRow("no 2x: scale 1.5 draws 3x") << false << true << 1.5 << 3;
        QTest::newRow("no 3x: scale 3 draws 2x") << true << false << 3.0 << 2;
        QTest::newRow("none: scale 2 draws the design size") << false << false << 2.0 << 1;
    }
    void missingVariants() {
        QFETCH(bool, with2x);
        QFETCH(bool, with3x);
        QFETCH(qreal, ratio);
        QFETCH(int, scale);
        Picture picture(filled(1, red));
        if (with2x)
            picture.addVariant(2, [] { return filled(2, green); });
        if (with3x)
            picture.addVariant(3, [] { return filled(3, blue); });
        QCOMPARE(picture.variantScale(ratio), scale);
        const QImage &drawn = picture.drawable(ratio);
        QCOMPARE(drawn.size(), (QSizeF(designSize) * ratio).toSize());
        QCOMPARE(drawn.pixel(0, 0), colourAtScale[std::size_t(scale - 1)]);
    }

    // A 2x variant must measure 12 by 8 pixels here. An empty image, one of 6 by 4 and one of 18
    // by 12 are refused, and the design size is drawn instead.
    void brokenVariantIsNeverDrawn_data() {
        QTest::addColumn<QImage>("loaded");
        QTest::newRow("loads as nothing") << QImage();
        QTest::newRow("loads at the design size") << filled(1, green);
        QTest::newRow("loads at 3x") << filled(3, green);
    }
    void brokenVariantIsNeverDrawn() {
        QFETCH(QImage, loaded);
        Picture picture(filled(1, red));
        // Captured by value, as the picture calls the function later.
        picture.addVariant(2, [loaded] { return loaded; });
        QCOMPARE(picture.variantScale(2), 1);
        QCOMPARE(picture.drawable(2).pixel(0, 0), red);
    }

    void emptyPictureHasNothingToDraw() {
        const Picture empty{QImage()};
        QVERIFY(empty.image().isNull());
        QVERIFY(empty.drawable(2).isNull());
        // Changing the brightness of an empty picture still gives a picture object, one that has
        // nothing to draw either.
        QVERIFY(empty.changeBrightnessLinear(-10, -10, -10)->drawable(3).isNull());
    }

    void variantsLoadWhenFirstDrawn() {
        int loads = 0;
        Picture picture(filled(1, red));
        picture.addVariant(2, [&loads] {
            ++loads;
            return filled(2, green);
        });
        picture.addVariant(3, [] {
            // Loading this variant is itself the failure: qFail marks the test from inside the
            // function.
            QTest::qFail("the 3x variant was loaded for a 2x screen", __FILE__, __LINE__);
            return filled(3, blue);
        });
        QCOMPARE(picture.drawable(1).pixel(0, 0), red);
        // Drawing at scale 1 uses the design-size image and must not load a larger one.
        QCOMPARE(loads, 0);
        QCOMPARE(picture.drawable(2).pixel(0, 0), green);
        QCOMPARE(picture.drawable(2).pixel(0, 0), green);
        // Two draws at 2x, one load: the picture keeps the variant once it has it.
        QCOMPARE(loads, 1);
    }

    void transparentOnEveryVariant_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("2x") << 2.0;
        QTest::newRow("3x") << 3.0;
    }
    void transparentOnEveryVariant() {
        QFETCH(qreal, ratio);
        Picture picture(checkers(1));
        picture.addVariant(2, [] { return checkers(2); });
        picture.addVariant(3, [] { return checkers(3); });
        // Set after the variants were added but before they are loaded, so the setting has to
        // reach images that come later.
        picture.setTransparent(1);
        const QImage &drawn = picture.drawable(ratio);
        QCOMPARE(drawn.size(), designSize * int(ratio));
        // Black stays opaque; only white is cleared.
        QCOMPARE(drawn.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(qAlpha(drawn.pixel(1, 0)), 0);
        // A second white pixel, at the far edge, where the coordinates add up to an odd number. At
        // 2x it is (11, 6), with the sum 17.
        QCOMPARE(qAlpha(drawn.pixel(drawn.width() - 1, drawn.height() - 2)), 0);
        // The pixels as loaded keep their white.
        QCOMPARE(picture.image(int(ratio)).pixel(1, 0), qRgb(255, 255, 255));
    }

    void brightnessAtEachScale_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<double>("offset");
        QTest::newRow("-255 is black") << 2.0 << -255.0;
        QTest::newRow("-254, the first fade-in step") << 2.0 << -254.0;
        QTest::newRow("-100") << 2.0 << -100.0;
        QTest::newRow("0 unchanged") << 2.0 << 0.0;
        QTest::newRow("1, fully shown") << 2.0 << 1.0;
        QTest::newRow("200") << 2.0 << 200.0;
        QTest::newRow("scale 1.5, -254") << 1.5 << -254.0;
        QTest::newRow("scale 1.5, -100") << 1.5 << -100.0;
        QTest::newRow("scale 1.5, 1") << 1.5 << 1.0;
        QTest::newRow("scale 1.25, -40") << 1.25 << -40.0;
    }
    void brightnessAtEachScale() {
        QFETCH(qreal, ratio);
        QFETCH(double, offset);
        auto source = std::make_shared<Picture>(gradient(1));
        source->addVariant(2, [] { return gradient(2); });
        // The source's pixels at this scale, scaled once and kept for every step.
        const QImage in = source->drawable(ratio);
        QCOMPARE(in.size(), (QSizeF(designSize) * ratio).toSize());
        const PictureRef shifted = source->changeBrightnessLinear(offset, offset, offset);
        // The shifted picture has variants of its own, so ratios 1.25 and 1.5 again draw from 2x
        // and not from a scaled design-size image.
        QCOMPARE(shifted->variantScale(ratio), 2);
        const QImage &out = shifted->drawable(ratio);
        QCOMPARE(out.size(), in.size());
        QCOMPARE(out.devicePixelRatio(), ratio);
        // Adds the offset to a channel and stops at 0 and 255: with -254, 255 becomes 1 and 100
        // becomes 0.
        const auto shift = [offset](int v) { return std::clamp(v + int(offset), 0, 255); };
        for (int y = 0; y < in.height(); ++y) {
            for (int x = 0; x < in.width(); ++x) {
                const QRgb p = in.pixel(x, y), q = out.pixel(x, y);
                // Alpha is compared unshifted, since brightness must leave it alone.
                QCOMPARE(q, qRgba(shift(qRed(p)), shift(qGreen(p)), shift(qBlue(p)), qAlpha(p)));
            }
        }
        QCOMPARE(QSize(shifted->width(), shifted->height()), designSize);
        // The source is never touched: each step starts from the picture as loaded.
        QCOMPARE(source->image(2), gradient(2).convertToFormat(QImage::Format_ARGB32));
        // Equal cache keys mean the very same image data, so the source did not scale its pixels a
        // second time.
        QCOMPARE(source->drawable(ratio).cacheKey(), in.cacheKey());
    }

    void canvasDrawsTheVariantForItsScreen_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("scale 1") << 1.0 << red;
        QTest::newRow("scale 1.5") << 1.5 << green;
        QTest::newRow("scale 2") << 2.0 << green;
        QTest::newRow("scale 3") << 3.0 << blue;
    }
    void canvasDrawsTheVariantForItsScreen() {
        QFETCH(qreal, ratio);
        QFETCH(QRgb, colour);
        ShownCanvas shown(screenOfScale(ratio));
        // The window must be on the screen before its scale can be relied on.
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QCOMPARE(shown.canvas.devicePixelRatioF(), ratio);
        shown.canvas.setBackdrop(threeColours());
        // Grabbing renders the canvas at its own pixel ratio, so these are device pixels, 9 by 6
        // at scale 1.5.
        const QImage drawn = shown.canvas.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), (QSizeF(designSize) * ratio).toSize());
        // Checks the whole area, so a strip left unpainted at an edge by rounding would be found.
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                QCOMPARE(drawn.pixel(x, y), colour);
    }

    // At a whole scale each pixel of the variant lands on one screen pixel; at 1.5 the 2x variant
    // is scaled down smoothly, so the one-pixel squares blend into greys.
    void canvasDetail_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("blended");
        QTest::newRow("scale 1") << 1.0 << false;
        QTest::newRow("scale 1.5") << 1.5 << true;
        QTest::newRow("scale 2") << 2.0 << false;
        QTest::newRow("scale 3") << 3.0 << false;
    }
    void canvasDetail() {
        QFETCH(qreal, ratio);
        QFETCH(bool, blended);
        auto picture = std::make_shared<Picture>(checkers(1));
        picture->addVariant(2, [] { return checkers(2); });
        picture->addVariant(3, [] { return checkers(3); });
        ShownCanvas shown(screenOfScale(ratio));
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.canvas.setBackdrop(picture);
        const QImage drawn = shown.canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (blended) {
            int greys = 0;
            // A pixel counts as blended when its grey lies strictly between 40 and 215, well away
            // from black and white. Of the 54 pixels at scale 1.5 more than 27 must do so.
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    greys += qGray(drawn.pixel(x, y)) > 40 && qGray(drawn.pixel(x, y)) < 215 ? 1 : 0;
            QVERIFY2(greys > drawn.width() * drawn.height() / 2,
                     qPrintable(QStringLiteral("%1 blended pixels").arg(greys)));
        } else {
            // At a whole scale the output must equal the variant pixel for pixel, which a shift by
            // one pixel would already break.
            QCOMPARE(drawn, checkers(int(ratio)).convertToFormat(QImage::Format_RGB32));
        }
    }

    // A backdrop set between two frames is never painted; the frame paints the latest one. A
    // change after a still spell paints at once.
    void fastChangesPaintTheLatestOncePerFrame() {
        ShownCanvas shown(screenOfScale(1));
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        PaintCounter counter;
        shown.canvas.installEventFilter(&counter);
        // The three look alike but are separate objects, so the recorded backdrops tell which of
        // them was painted.
        const PictureRef first = threeColours(), between = threeColours(), last = threeColours();
        // The three changes must fall within one frame; a machine that stalls meanwhile tries again.
        for (int attempt = 0; attempt < 20; ++attempt) {
            // The waits make the canvas idle with no picture, so that setting the first one is a
            // change after a still spell and may paint at once.
            QTest::qWait(50);
            shown.canvas.setBackdrop(nullptr);
            QTest::qWait(50);
            counter.paints = 0;
            counter.painted.clear();
            QElapsedTimer sinceFirst;
            sinceFirst.start();
            shown.canvas.setBackdrop(first);
            QVERIFY(spinUntilPainted(counter, 1));
            shown.canvas.setBackdrop(between);
            // Ten passes give the canvas every chance to paint the middle picture too early, which
            // the final comparison would show.
            for (int pass = 0; pass < 10; ++pass)
                QCoreApplication::processEvents();
            shown.canvas.setBackdrop(last);
            // Measured from the first change. If 10 ms or more have gone by, a new frame may have
            // begun and the attempt proves nothing.
            const bool withinAFrame = sinceFirst.elapsed() < 10;
            // Waited for even in an attempt that will be dropped, so its pending paint does not
            // run into the next one.
            QVERIFY(spinUntilPainted(counter, 2));
            if (!withinAFrame)
                continue;
            // Exactly two paints: the first picture at once, then the latest; the one set between
            // them is left out.
            QCOMPARE(counter.painted, (QList<PictureRef>{first, last}));
            return;
        }
        // A machine too slow to make the measurement says nothing about the canvas, so the test is
        // skipped instead of failed.
        QSKIP("the machine never kept three changes within one frame");
    }

    // A canvas whose picture hides everything behind it spares the window painting its
    // background there, at each frame of a fade.
    void opaquePictureCoversTheCanvas_data() {
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<int>("transparent");
        QTest::addColumn<bool>("shifted");
        QTest::addColumn<QSize>("canvasSize");
        QTest::addColumn<bool>("covers");
        QTest::newRow("opaque, the canvas's size") << false << 0 << false << designSize << true;
        // The picture made by changing the brightness must stay opaque, or the saving would be
        // lost during a fade.
        QTest::newRow("opaque, shifted") << false << 0 << true << designSize << true;
        QTest::newRow("with an alpha channel") << true << 0 << false << designSize << false;
        QTest::newRow("white drawn transparent") << false << 1 << false << designSize << false;
        QTest::newRow("smaller than the canvas") << false << 0 << false << designSize + QSize(2, 0) << false;
    }
    void opaquePictureCoversTheCanvas() {
        QFETCH(bool, alpha);
        QFETCH(int, transparent);
        QFETCH(bool, shifted);
        QFETCH(QSize, canvasSize);
        QFETCH(bool, covers);
        auto loaded = std::make_shared<Picture>(
            filled(1, red).convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32));
        loaded->setTransparent(transparent);
        const PictureRef picture = shifted ? loaded->changeBrightnessLinear(-9, -9, -9) : loaded;
        // Being opaque belongs to the picture alone. In the row with the canvas 2 pixels wider the
        // picture is opaque, yet it does not cover the canvas.
        QCOMPARE(picture->isOpaque(), covers || canvasSize != designSize);
        Canvas canvas(nullptr);
        canvas.resize(canvasSize);
        canvas.setBackdrop(picture);
        // This attribute tells Qt that the widget paints its whole area itself. Set without need,
        // it would leave stale pixels showing through.
        QCOMPARE(canvas.testAttribute(Qt::WA_OpaquePaintEvent), covers);
        canvas.setBackdrop(nullptr);
        // Without a backdrop the canvas no longer covers anything, so the attribute must be
        // cleared again.
        QVERIFY(!canvas.testAttribute(Qt::WA_OpaquePaintEvent));
    }

    void movedToAnotherScaleRedraws() {
        ShownCanvas shown(screenOfScale(1));
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        shown.canvas.setBackdrop(threeColours());
        PaintCounter counter;
        shown.canvas.installEventFilter(&counter);
        // Waits until the picture has been painted on the first screen, so that a higher count
        // later comes after the move.
        QTRY_VERIFY(counter.paints > 0);
        const int before = counter.paints;
        QScreen *dense = screenOfScale(2);
        shown.window.move(dense->geometry().topLeft() + QPoint(20, 20));
        // The move may take effect later, so the test waits for the window to report the new
        // screen before it looks at the paint count.
        QTRY_COMPARE(shown.window.screen(), dense);
        QTRY_VERIFY(counter.paints > before);
        QCOMPARE(shown.canvas.devicePixelRatioF(), 2.0);
        // Green is the 2x variant: the canvas chose again for the new screen instead of enlarging
        // the red pixels it drew before.
        QCOMPARE(shown.canvas.grab().toImage().pixel(0, 0), green);
    }
};

QTEST_MAIN(TestScales)
#include "tst_scales.moc"
