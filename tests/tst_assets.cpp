// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QFile>
#include <QHash>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// This number lies in the gap between the spades, which end at 193, and the diamonds, which begin
// at 195. cardShape picks this back out by it for the check on pure white.
constexpr int backNumber = 194;
const QSize cardSize(60, 80);

// Decides which checks a picture gets: faces and backs are tested for the card shape, faces alone
// for their ink, and titles for their black ground.
enum class Kind { Face, Back, Title };

struct Picture {
    int number;
    QString label;
    Kind kind;
    // The defaults from here on suit a back, so such an entry gives only its number, label and
    // kind.
    QSize size = cardSize;
    bool red = false;
    int rank = 0; // 1 ace .. 10; 11 and up for courts
};

// Written out independently of the generator's own table, so a slip in either shows up.
std::vector<Picture> allPictures() {
    const struct {
        int first;
        const char *suit;
        bool red;
    } blocks[] = {
        {168, "hearts", true}, {181, "spades", false}, {195, "diamonds", true}, {208, "clubs", false}};
    // Position within a suit's block, not rank order: the ten comes first, the ace tenth, and the
    // king before the queen. `rankNames` runs parallel to this list, so both must change together.
    const int ranks[] = {10, 2, 3, 4, 5, 6, 7, 8, 9, 1, 11, 13, 12};
    const char *rankNames[] = {"10", "2", "3", "4", "5", "6", "7", "8", "9", "ace", "jack", "king", "queen"};
    std::vector<Picture> pictures;
    for (const auto &block : blocks) {
        for (int i = 0; i < 13; ++i) {
            // For the diamonds, which start at 195, i = 9 gives 204 with rank 1, the ace; i = 0
            // gives 195, the ten.
            const int number = block.first + i;
            pictures.push_back({number, QStringLiteral("%1 %2 %3").arg(number).arg(block.suit, rankNames[i]),
                                Kind::Face, cardSize, block.red, ranks[i]});
        }
    }
    pictures.push_back({backNumber, QStringLiteral("194 back"), Kind::Back});
    pictures.push_back({221, QStringLiteral("221 splash"), Kind::Title, QSize(593, 220)});
    pictures.push_back({222, QStringLiteral("222 maker"), Kind::Title, QSize(600, 136)});
    pictures.push_back({223, QStringLiteral("223 card2"), Kind::Back});
    pictures.push_back({224, QStringLiteral("224 card3"), Kind::Back});
    return pictures;
}

// Thresholds sit halfway between ink and paper so anti-aliased edges count as covered.
bool isRedInk(QRgb p) { return qAlpha(p) == 255 && qRed(p) > 150 && qGreen(p) < 140 && qBlue(p) < 150; }

// Even the brightest channel must stay below 140, while red ink needs a red channel above 150, so
// no pixel can count as both inks.
bool isBlackInk(QRgb p) { return qAlpha(p) == 255 && std::max({qRed(p), qGreen(p), qBlue(p)}) < 140; }

// QRect's bottom() and right() are the last row and column inside the rectangle, hence the `<=` in
// both loops. `area` has to lie within the image.
int countPixels(const QImage &image, const QRect &area, bool (*test)(QRgb)) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// Separate blobs of ink inside `area`, four-connected.
int countBlobs(const QImage &image, const QRect &area, bool (*ink)(QRgb)) {
    // One flag for each pixel of `area`, row by row. Coordinates are the image's own, so the index
    // takes off the area's corner: in an area at (15, 2) that is 30 wide, pixel (16, 3) has index
    // 31.
    std::vector<char> seen(static_cast<std::size_t>(area.width() * area.height()), 0);
    auto index = [&](int x, int y) {
        return static_cast<std::size_t>((y - area.top()) * area.width() + x - area.left());
    };
    int blobs = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (seen[index(x, y)] || !ink(image.pixel(x, y)))
                continue;
            // An inked pixel not seen before starts a new blob. The fill below then marks all the
            // ink connected to it, so the scan does not count that blob again.
            ++blobs;
            std::vector<QPoint> stack{{x, y}};
            // Pixels are marked when they are pushed, not when they are popped; otherwise several
            // neighbours could push the same pixel.
            seen[index(x, y)] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    // The test for lying inside `area` must come first: for a pixel outside it,
                    // the index into `seen` could be out of range. Ink that leaves the area is
                    // therefore not followed.
                    if (area.contains(q) && !seen[index(q.x(), q.y())] && ink(image.pixel(q))) {
                        seen[index(q.x(), q.y())] = 1;
                        stack.push_back(q);
                    }
                }
            }
        }
    }
    return blobs;
}

// The result of parseWav. An empty `error` means that a format was read and there is at least one
// sample; after a failure the other fields hold whatever was read up to then.
struct Wav {
    QString error;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<qint16> samples;
};

// Walks the chunks after the 12-byte header, takes the format from "fmt " and the samples from
// "data", and passes over other chunks by their size. The order of the chunks does not matter.
Wav parseWav(const QByteArray &bytes) {
    Wav wav;
    auto failed = [&wav](const QString &why) {
        wav.error = why;
        return wav;
    };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return failed(QStringLiteral("not a RIFF WAVE file"));
    const char *raw = bytes.constData();
    qsizetype offset = 12;
    // A chunk header is a four-byte name and a four-byte length, so fewer than eight bytes left
    // over end the walk without an error.
    while (offset + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(offset, 4);
        const qsizetype size = qFromLittleEndian<quint32>(raw + offset + 4);
        const qsizetype body = offset + 8;
        // Has to come before the body is read: the reads below go through a raw pointer and rely
        // on the whole chunk lying inside `bytes`.
        if (body + size > bytes.size())
            return failed(QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id)));
        // The last field read takes up bytes 14 and 15 of the body, so 16 bytes are enough; a
        // longer chunk is accepted and its rest ignored.
        if (id == "fmt " && size >= 16) {
            wav.format = qFromLittleEndian<quint16>(raw + body);
            wav.channels = qFromLittleEndian<quint16>(raw + body + 2);
            wav.rate = static_cast<int>(qFromLittleEndian<quint32>(raw + body + 4));
            wav.bits = qFromLittleEndian<quint16>(raw + body + 14);
        } else if (id == "data") {
            // Reads 16-bit values whatever `bits` says; the caller checks that separately. With an
            // odd size the condition leaves out the single last byte.
            for (qsizetype i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(qFromLittleEndian<qint16>(raw + body + i));
        }
        // RIFF chunks start at even offsets, and the padding byte is not part of the size: a body
        // of 5 bytes moves the walk on by 6.
        offset = body + size + (size & 1);
    }
    return wav.format == 0 || wav.samples.empty() ? failed(QStringLiteral("no fmt chunk or no samples"))
                                                  : wav;
}

} // namespace

// Qt Test runs initTestCase once before the rest, and each `_data` method before the test of the
// same name, which then runs once for each row. The picture tests read `m_pictures` and load
// nothing themselves.
class TestAssets : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void picture_data();
    void picture();
    void cardShape_data();
    void cardShape();
    void faceInk_data();
    void faceInk();
    void titleBackground_data();
    void titleBackground();
    void sound_data();
    void sound();

private:
    void addPictureRows(bool (*wanted)(const Picture &), int largestScale = 1);

    // By picture number, then by scale - 1.
    QHash<int, std::array<QImage, 3>> m_pictures;
};

void TestAssets::initTestCase() {
    for (const Picture &picture : allPictures()) {
        for (int scale = 1; scale <= 3; ++scale) {
            const QImage image(scale == 1
                                   ? QStringLiteral(":/pictures/%1.png").arg(picture.number)
                                   : QStringLiteral(":/pictures/%1@%2x.png").arg(picture.number).arg(scale));
            // A picture that fails to load is stored as a null image, so the failure appears later
            // in the row that names it. The common format matters because QImage's comparison
            // takes images of different formats as unequal, even when they look the same.
            m_pictures[picture.number][std::size_t(scale - 1)] =
                image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
        }
    }
}

// With a largest scale above 1, each picture has a row at each scale up to it; the rows at scale 1
// keep the picture's own label.
void TestAssets::addPictureRows(bool (*wanted)(const Picture &), int largestScale) {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("red");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("scale");
    for (int scale = 1; scale <= largestScale; ++scale) {
        for (const Picture &picture : allPictures()) {
            if (!wanted(picture))
                continue;
            const QString label =
                scale == 1 ? picture.label : QStringLiteral("%1 at %2x").arg(picture.label).arg(scale);
            // The values must follow the order and types of the columns above; `kind` travels as
            // an int and is cast back in cardShape.
            QTest::newRow(qPrintable(label)) << picture.number << static_cast<int>(picture.kind)
                                             << picture.size << picture.red << picture.rank << scale;
        }
    }
}

void TestAssets::picture_data() {
    // 57 pictures at three scales make 171 rows.
    addPictureRows([](const Picture &) { return true; }, 3);
}

void TestAssets::picture() {
    QFETCH(int, number);
    QFETCH(QSize, size);
    QFETCH(int, scale);
    const auto at = std::size_t(scale - 1);
    // Element 0 of the array holds scale 1, so the scale less one is the index.
    const QImage image = m_pictures.value(number)[at];
    QVERIFY2(!image.isNull(), "picture does not load from the resources");
    // The splash, 593 by 220 in the design, has to be 1186 by 440 at scale 2.
    QCOMPARE(image.size(), size * scale);
    // Only pictures of the same scale are compared, which catches one drawing stored under two
    // numbers.
    for (auto other = m_pictures.cbegin(); other != m_pictures.cend(); ++other) {
        if (other.key() != number)
            QVERIFY2(other.value()[at] != image,
                     qPrintable(QStringLiteral("same as picture %1").arg(other.key())));
    }
    if (scale == 1)
        return;
    // Drawn anew at the scale, not the design size enlarged ...
    const QImage design = m_pictures.value(number)[0];
    // Without a mode argument, scaled() uses the fast transformation, so this rules out an image
    // made by merely repeating the design's pixels.
    QVERIFY(image != design.scaled(image.size()));
    // ... and still the same drawing: both brought down to a quarter of the design size, where
    // the finest lines and patterns have blurred away, they look alike. Not quite the same: lines
    // thinner than a pixel come out a little heavier at the design size (the first back's lattice
    // the most), while a back of another design differs from it four times as much.
    const QSize quarter = size / 4;
    const QImage coarse = image.scaled(quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage coarseDesign = design.scaled(quarter, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long long difference = 0;
    for (int y = 0; y < quarter.height(); ++y) {
        for (int x = 0; x < quarter.width(); ++x) {
            const QRgb a = coarse.pixel(x, y), b = coarseDesign.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    }
    // The mean over four channels and all pixels. A card's quarter is 15 by 20, which makes 1200
    // values, so the limit of 12 allows a summed difference of just under 14400.
    const double perChannel = double(difference) / (4.0 * quarter.width() * quarter.height());
    QVERIFY2(perChannel < 12, qPrintable(QStringLiteral("differs by %1 a channel").arg(perChannel)));
}

void TestAssets::cardShape_data() {
    addPictureRows([](const Picture &p) { return p.kind != Kind::Title; }, 3);
}

void TestAssets::cardShape() {
    QFETCH(int, number);
    QFETCH(int, kind);
    QFETCH(int, scale);
    const QImage image = m_pictures.value(number)[std::size_t(scale - 1)];
    QCOMPARE(image.size(), cardSize * scale);
    QVERIFY(image.hasAlphaChannel());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    // Rounded corners: the outermost pixel at each corner is wholly transparent, while the middle
    // of each side and of the card is opaque. Positions are design pixels times the scale.
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    for (const QPoint edge : {QPoint(30 * scale, 0), QPoint(30 * scale, bottom), QPoint(0, 40 * scale),
                              QPoint(right, 40 * scale), QPoint(30 * scale, 40 * scale)})
        QCOMPARE(qAlpha(image.pixel(edge)), 255);

    if (static_cast<Kind>(kind) == Kind::Face)
        QCOMPARE(image.pixel(30 * scale, 3 * scale), qRgb(255, 255, 255));
    if (number == backNumber) {
        // The program keys out pure white on this back.
        const int white = countPixels(image, image.rect(), [](QRgb p) { return p == qRgb(255, 255, 255); });
        QCOMPARE(white, 0);
    }
}

void TestAssets::faceInk_data() {
    // Scale 1 only, so the rectangles and pixel counts in faceInk are in design pixels.
    addPictureRows([](const Picture &p) { return p.kind == Kind::Face; });
}

void TestAssets::faceInk() {
    QFETCH(int, number);
    QFETCH(bool, red);
    QFETCH(int, rank);
    const QImage image = m_pictures.value(number)[0];
    // Cards overlap in the columns, so the top-left index alone has to tell the suit colour.
    const QRect topLeft(2, 2, 13, 26); // inside the border line
    const int redInk = countPixels(image, topLeft, isRedInk);
    const int blackInk = countPixels(image, topLeft, isBlackInk);
    // The index area has 13 by 26, or 338, pixels, of which at least 40 must be in the suit's
    // colour; none may be in the other.
    QVERIFY2((red ? redInk : blackInk) >= 40, "corner index is missing or too faint");
    QCOMPARE(red ? blackInk : redInk, 0);
    // The band between the two corner indices holds only the pips.
    if (rank <= 10)
        QCOMPARE(countBlobs(image, QRect(15, 2, 30, 76), red ? isRedInk : isBlackInk), rank);
}

void TestAssets::titleBackground_data() {
    addPictureRows([](const Picture &p) { return p.kind == Kind::Title; }, 3);
}

void TestAssets::titleBackground() {
    QFETCH(int, number);
    QFETCH(int, scale);
    // These fade in from black, so any non-black edge or ground would show as a box.
    const QImage image = m_pictures.value(number)[std::size_t(scale - 1)];
    // Compares the alpha as well, so a transparent pixel counts as not black.
    auto notBlack = [](QRgb p) { return p != qRgb(0, 0, 0); };
    const int margin = 4 * scale;
    const QRect inner = image.rect().adjusted(margin, margin, -margin, -margin);
    // The two counts are equal only if the margin, 4 design pixels on each side, holds nothing but
    // opaque black.
    QCOMPARE(countPixels(image, image.rect(), notBlack), countPixels(image, inner, notBlack));

    const int area = image.width() * image.height();
    const int black = countPixels(image, image.rect(), [](QRgb p) { return p == qRgb(0, 0, 0); });
    const int bright = countPixels(image, image.rect(), [](QRgb p) { return qGray(p) > 150; });
    // For the splash at scale 1, with 130460 pixels, more than 65230 must be black and more than
    // 2609 bright.
    QVERIFY2(black > area / 2, "background is not black");
    QVERIFY2(bright > area / 50, "too little bright artwork to be seen");
}

void TestAssets::sound_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("minMs");
    QTest::addColumn<int>("maxMs");
    QTest::newRow("168 s1 card flick") << 168 << 10 << 79;
    QTest::newRow("169 breakwindow") << 169 << 700 << 1400;
    QTest::newRow("170 c2 chime") << 170 << 300 << 1200;
}

void TestAssets::sound() {
    QFETCH(int, number);
    QFETCH(int, minMs);
    QFETCH(int, maxMs);
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(number));
    QVERIFY2(file.open(QIODevice::ReadOnly), "sound does not load from the resources");
    const Wav wav = parseWav(file.readAll());
    QVERIFY2(wav.error.isEmpty(), qPrintable(wav.error));
    // Format 1 is uncompressed PCM, which the sample values and the length worked out below depend
    // on.
    QCOMPARE(wav.format, 1);
    QCOMPARE(wav.channels, 1);
    QCOMPARE(wav.rate, 44100);
    QCOMPARE(wav.bits, 16);

    // One channel is checked above, so samples and moments in time are the same number. The
    // division drops the fraction: 3527 samples still count as 79 ms.
    const int ms = static_cast<int>(wav.samples.size() * 1000 / 44100);
    QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QStringLiteral("lasts %1 ms").arg(ms)));

    int peak = 0;
    for (const qint16 s : wav.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    // About -3 dBFS: loud enough to hear, with room to spare below clipping.
    QVERIFY2(peak > 16384 && peak < 29000, qPrintable(QStringLiteral("peak %1").arg(peak)));
    // A sound that starts or stops away from zero clicks.
    QVERIFY2(std::abs(wav.samples.front()) < 330, "starts with a click");
    // parseWav reports an error when there are no samples, so front() and back() have something to
    // return. The limit of 330 is about one per cent of full scale.
    QVERIFY2(std::abs(wav.samples.back()) < 330, "ends with a click");
}

// QImage and the resources need no GUI application, so this test runs without a display.
QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
