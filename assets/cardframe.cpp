// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// Supplies the parts that cards share and turns painted cards into images. faceImage and backImage
// hand a painting callback to renderCard, which sets up the bitmap and its scale, so the painters
// keep to card units. paintFace lays the blank, then the court or pips, then the corner indexes on
// top. cardOutline and letterPath just build paths, leaving pen, brush and position to the caller.
constexpr qreal cornerRadius = 4.5;
constexpr qreal indexCentreX = 8.0;
constexpr qreal indexTop = 4.0;
constexpr qreal indexCapHeight = 10.0;
constexpr qreal indexMaxWidth = 11.5;
constexpr qreal indexSuitHeight = 8.0;

template <typename Paint> QImage renderCard(int scale, Paint paint) {
    QImage image(cardWidth * scale, cardHeight * scale, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, because the painter takes its scaling from it: at scale 2 the
    // bitmap is 120 x 160 pixels while coordinates still run to 60 x 80.
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels, and the area outside the rounded corners is not painted
    // later.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QPainterPath cardOutline(qreal inset) {
    QPainterPath path;
    // The half unit keeps a 1-unit pen wholly inside the card. An inset of 1.8 gives an edge of
    // 2.3 and a corner radius of 2.7; the radius stops shrinking at 1.
    const qreal edge = 0.5 + inset;
    path.addRoundedRect(QRectF(edge, edge, cardWidth - 2 * edge, cardHeight - 2 * edge),
                        std::max<qreal>(cornerRadius - inset, 1.0),
                        std::max<qreal>(cornerRadius - inset, 1.0));
    return path;
}

void paintCardBlank(QPainter &painter, const QColor &fill) {
    painter.setPen(QPen(QColor(0x3A, 0x3A, 0x3E), 1.0));
    painter.setBrush(fill);
    painter.drawPath(cardOutline());
}

QString rankLabel(int rank) {
    switch (rank) {
    case aceRank:
        return QStringLiteral("A");
    case jackRank:
        return QStringLiteral("J");
    case queenRank:
        return QStringLiteral("Q");
    case kingRank:
        return QStringLiteral("K");
    default:
        return QString::number(rank);
    }
}

// The result is centred on x = 0 with its capitals between y = 0 and capHeight, so callers place
// it by top centre.
QPainterPath letterPath(const QString &text, const QString &family, qreal capHeight, qreal maxWidth) {
    QFont font(family);
    font.setBold(true);
    font.setPixelSize(100);
    const qreal scale = capHeight / QFontMetricsF(font).capHeight();

    // Glyphs are set by their ink boxes rather than their advances, so "10" stays narrow
    // enough for the corner of a 60 px card.
    QPainterPath path;
    qreal cursor = 0;
    for (const QChar ch : text) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, QString(ch));
        const QRectF ink = glyph.boundingRect();
        path.addPath(glyph.translated(cursor - ink.left(), 0));
        cursor += ink.width() + 5;
    }
    const QRectF ink = path.boundingRect();
    // Wide text is squeezed across but keeps its height. With capitals measuring 80 and ink 140
    // wide, a capHeight of 10 gives a scale of 0.125 and a width of 17.5; a maxWidth of 11.5 cuts
    // scaleX to about 0.082.
    const qreal scaleX = std::min(scale, maxWidth / ink.width());
    QTransform place;
    // The last call acts on the points first: centre the ink, scale it, then drop the baseline to
    // capHeight.
    place.translate(0, capHeight);
    place.scale(scaleX, scale);
    place.translate(-ink.center().x(), 0);
    return place.map(path);
}

void paintIndex(QPainter &painter, Suit suit, int rank) {
    const QPainterPath label =
        letterPath(rankLabel(rank), QStringLiteral("DejaVu Sans"), indexCapHeight, indexMaxWidth);
    for (int corner = 0; corner < 2; ++corner) {
        painter.save();
        if (corner == 1) {
            // Moving to the far corner and turning by 180 degrees maps (8, 4) to (52, 76), so both
            // corners share the same drawing code.
            painter.translate(cardWidth, cardHeight);
            painter.rotate(180);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(suitColor(suit));
        painter.drawPath(label.translated(indexCentreX, indexTop));
        const qreal suitTop = indexTop + indexCapHeight + 2.5;
        paintSuit(painter, suit, QPointF(indexCentreX, suitTop + indexSuitHeight / 2), indexSuitHeight);
        painter.restore();
    }
}

void paintFace(QPainter &painter, Suit suit, int rank) {
    paintCardBlank(painter, Qt::white);
    if (rank >= jackRank)
        paintCourt(painter, suit, rank);
    else
        paintPips(painter, suit, rank);
    paintIndex(painter, suit, rank);
}

QImage faceImage(Suit suit, int rank, int scale) {
    return renderCard(scale, [&](QPainter &painter) { paintFace(painter, suit, rank); });
}

QImage backImage(BackDesign design, int scale) {
    return renderCard(scale, [&](QPainter &painter) { paintBack(painter, design); });
}
