// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <array>

namespace {

// The image has `scale` times the pixels, while the device pixel ratio lets painters keep using
// design units: 593 by 220 at scale 2 is 1186 by 440 pixels with unchanged coordinates. The fill
// is required because a new QImage holds undefined pixels.
QImage blackCanvas(int width, int height, int scale) {
    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    return image;
}

// Text as a path centred on `centre`, shrunk where needed to fit `maxWidth`.
QPainterPath textPath(const QString &text, const QFont &font, QPointF centre, qreal maxWidth) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    // The box of the drawn outline rather than font metrics, so the visible shape is centred
    // whatever its ascenders and descenders.
    const QRectF ink = path.boundingRect();
    // Never enlarges: ink 400 wide with a limit of 300 is scaled by 0.75, while ink 200 wide stays
    // as it is.
    const qreal scale = std::min<qreal>(1.0, maxWidth / ink.width());
    // The step added last acts on the points first: the ink centre moves to the origin, is scaled
    // there and then goes to `centre`. In another order the scaling would also shift the text.
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.scale(scale, scale);
    place.translate(-ink.center().x(), -ink.center().y());
    return place.map(path);
}

// Sizes are in pixels, not points, so the screen resolution has no influence. `spacing` is a
// percentage: 100 is normal, 112 sets letters 12 % wider.
QFont serif(int pixelSize, bool bold, bool italic = false, qreal spacing = 100) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setLetterSpacing(QFont::PercentageSpacing, spacing);
    return font;
}

void paintGoldText(QPainter &painter, const QPainterPath &path) {
    // The gradient spans the path's own box, so each text shows the full run of colours whatever
    // its size. The two middle stops lie close together for a quick change at half height.
    const QRectF box = path.boundingRect();
    QLinearGradient gold(box.topLeft(), box.bottomLeft());
    gold.setColorAt(0.0, QColor(0xFF, 0xEF, 0xB0));
    gold.setColorAt(0.45, QColor(0xF0, 0xC2, 0x4E));
    gold.setColorAt(0.55, QColor(0xD4, 0x98, 0x22));
    gold.setColorAt(1.0, QColor(0xF2, 0xCC, 0x6A));
    // Pen and brush stay set on return, so callers must choose their own before drawing anything
    // else.
    painter.setPen(QPen(QColor(0x6E, 0x48, 0x0C), 1.2));
    painter.setBrush(gold);
    painter.drawPath(path);
}

// The lines stop 9 units from the centre. The diamond is 9 high and reaches about 3.9 to each
// side, which leaves roughly 5 units clear. `halfLength` has to exceed 9, or the lines would run
// back into the gap.
void paintOrnamentRule(QPainter &painter, QPointF centre, qreal halfLength) {
    painter.setPen(QPen(Palette::gold, 1.0));
    painter.drawLine(centre - QPointF(halfLength, 0), centre - QPointF(9, 0));
    painter.drawLine(centre + QPointF(9, 0), centre + QPointF(halfLength, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::gold);
    // Scales the unit outline by 9 and then moves it to `centre`; the painter's own transform is
    // untouched.
    painter.drawPath(QTransform(9, 0, 0, 9, centre.x(), centre.y()).map(suitShape(Suit::Diamonds)));
}

void paintCardFan(QPainter &painter, QPointF pivot, qreal scale) {
    struct FanCard {
        Suit suit;
        int rank;
    };
    const std::array<FanCard, 5> hand{{{Suit::Hearts, 10},
                                       {Suit::Clubs, jackRank},
                                       {Suit::Diamonds, queenRank},
                                       {Suit::Hearts, kingRank},
                                       {Suit::Spades, aceRank}}};
    // Cards are painted left to right, each over the one before, so the ace ends up on top.
    for (std::size_t i = 0; i < hand.size(); ++i) {
        painter.save();
        painter.translate(pivot);
        // Gives -30, -15, 0, 15 and 30 degrees. The save and restore around each card keep the
        // turns from adding up.
        painter.rotate(-30.0 + 15.0 * static_cast<qreal>(i));
        painter.scale(scale, scale);
        // Puts the point 8 units above the middle of the card's bottom edge on the pivot, so all
        // five turn about the same spot.
        painter.translate(-cardWidth / 2.0, -cardHeight + 8);
        paintFace(painter, hand[i].suit, hand[i].rank);
        painter.restore();
    }
}

} // namespace

QImage splashPicture(int scale) {
    QImage image = blackCanvas(splashWidth, splashHeight, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    paintCardFan(painter, QPointF(135, 172), 1.6);

    // Shared by the title, rule and subtitle to keep them in one column. The 300 limit confines
    // the text to x = 255 to 555, inside the 593 wide picture.
    const qreal titleCentre = 405;
    paintGoldText(painter,
                  textPath(QStringLiteral("Quillmere"), serif(84, true), QPointF(titleCentre, 82), 300));
    paintOrnamentRule(painter, QPointF(titleCentre, 134), 130);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xEC, 0xE4, 0xCC));
    painter.drawPath(textPath(QStringLiteral("the twenty-one card trick"), serif(22, false, true),
                              QPointF(titleCentre, 164), 300));
    return image;
}

QImage makerPicture(int scale) {
    QImage image = blackCanvas(makerWidth, makerHeight, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    const QPointF emblem(138, 68);
    // Without this choice the circles could be filled; only their outlines are wanted over the
    // black.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Palette::gold, 2.5));
    painter.drawEllipse(emblem, 48, 48);
    painter.setPen(QPen(Palette::darkGold, 1.0));
    painter.drawEllipse(emblem, 42, 42);
    for (int i = 0; i < 4; ++i) {
        // Relies on the four suits having the enum values 0 to 3.
        const Suit suit = static_cast<Suit>(i);
        QTransform turn;
        turn.translate(emblem.x(), emblem.y());
        turn.rotate(90.0 * i - 45.0);
        // Only the centre is turned, so the signs themselves stay upright. The angles are -45, 45,
        // 135 and 225 degrees; the first puts a sign at about (104, 34), the upper left of the
        // outer ring.
        const QPointF centre = turn.map(QPointF(0, -48));
        // Black suits would vanish on the black ground, so they are drawn in silver here.
        painter.setPen(QPen(Qt::black, 1.5));
        // The black outline set above separates each sign from the ring it sits on.
        painter.setBrush(isRed(suit) ? QColor(0xE0, 0x2A, 0x40) : QColor(0xD8, 0xDC, 0xE2));
        painter.drawPath(QTransform(12, 0, 0, 12, centre.x(), centre.y()).map(suitShape(suit)));
    }
    painter.setPen(Qt::NoPen);
    paintGoldText(painter, textPath(QStringLiteral("V"), serif(74, true), emblem + QPointF(0, 2), 70));

    // With the 330 limit the word spans at most x = 203 to 533, clear of the outer ring, which
    // ends near x = 187.
    const qreal wordCentre = 368;
    paintGoldText(painter, textPath(QStringLiteral("VENNARO"), serif(52, true, false, 112),
                                    QPointF(wordCentre, 56), 330));
    paintOrnamentRule(painter, QPointF(wordCentre, 90), 150);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xEC, 0xE4, 0xCC));
    painter.drawPath(
        textPath(QStringLiteral("presents"), serif(22, false, true), QPointF(wordCentre, 112), 200));
    return image;
}
