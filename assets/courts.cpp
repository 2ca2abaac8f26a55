// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include <QPainter>

namespace {

// Paints the jack, queen and king as a two-headed figure in a panel at the middle of the card.
// paintCourt fills the panel, moves the origin to its top left corner and runs paintHalf twice,
// the second time turned by half a turn. The part painters therefore use panel coordinates and may
// run past the middle, since a slanted clip trims them. They set their own colours and build up
// the figure from back to front, so the order of calls in paintHalf matters.
const QRectF frame(15.5, 6.5, 29, 67);
// These repeat the frame's size, 29 wide and twice 33.5 high, and must change with it.
constexpr qreal panelWidth = 29;
constexpr qreal halfHeight = 33.5;
// Half the panel width. Crown, tiara, collar and shield are written around 14.5 as plain numbers,
// so changing this alone would pull the figure apart.
constexpr qreal headX = 14.5;
constexpr qreal headY = 13.0;

QColor robeColor(Suit suit) { return isRed(suit) ? Palette::red : QColor(0x20, 0x22, 0x2A); }

// Closing the path makes the pen stroke the edge from the last point back to the first as well.
QPainterPath polygonPath(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

void paintRobe(QPainter &painter, Suit suit, int rank) {
    // The dividing line drops 3 units below the middle at the left edge, so the robe runs 4 units
    // past the middle and leaves the clip to cut it.
    const qreal bottom = halfHeight + 4;
    QPainterPath body;
    body.moveTo(3.5, bottom);
    body.lineTo(3.5, 27);
    body.cubicTo(3.5, 21.5, 7, 19.5, 10.5, 18.5);
    body.lineTo(18.5, 18.5);
    body.cubicTo(22, 19.5, 25.5, 21.5, 25.5, 27);
    body.lineTo(25.5, bottom);
    body.closeSubpath();
    painter.setPen(QPen(Palette::gold, 0.7));
    painter.setBrush(robeColor(suit));
    painter.drawPath(body);

    // The sign mirrors the arm about headX: the shoulders fall at x = 6 and 23, the wrists at 10.9
    // and 18.1.
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath arm;
        arm.moveTo(headX + side * 8.5, 22);
        arm.quadTo(headX + side * 9, 29, headX + side * 3.6, 31);
        painter.setBrush(Qt::NoBrush);
        // A wider black stroke under the blue one leaves an outline of 0.4 units on both sides of
        // the sleeve.
        painter.setPen(QPen(Palette::black, 4.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(arm);
        painter.setPen(QPen(Palette::blue, 3.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(arm);
        painter.setPen(QPen(Palette::gold, 0.8));
        painter.drawLine(QPointF(headX + side * 5.2, 29.6), QPointF(headX + side * 4.6, 32.4));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::skin);
    painter.drawEllipse(QPointF(11.8, 31.2), 1.4, 1.2);
    painter.drawEllipse(QPointF(17.2, 31.2), 1.4, 1.2);

    // The king's fur and the jack's stripes are drawn without a pen; the queen's beads set their
    // own.
    painter.setPen(Qt::NoPen);
    if (rank == kingRank) {
        // Ermine collar: cream fur with black tails.
        painter.setBrush(Palette::cream);
        painter.drawRoundedRect(QRectF(6.5, 17.5, 16, 3.2), 1.5, 1.5);
        painter.setBrush(Palette::black);
        // Gives five tails from x = 8.5 to 20.5, evenly spread about the middle of the collar.
        for (qreal x = 8.5; x < 22; x += 3)
            painter.drawEllipse(QPointF(x, 19.1), 0.45, 0.7);
    } else if (rank == queenRank) {
        painter.setPen(QPen(Palette::darkGold, 0.3));
        painter.setBrush(Palette::gold);
        for (qreal x = 9.5; x < 20; x += 2.5)
            painter.drawEllipse(QPointF(x, 19.2), 1.0, 1.0);
    } else {
        painter.setBrush(Palette::gold);
        // The stripes go down to the robe's lower end; the shield later covers their middle part,
        // leaving the ends in view beside it.
        for (qreal y = 21; y < bottom; y += 2.6)
            painter.drawRect(QRectF(8.6, y, 11.8, 0.8));
    }
}

// The king gets a sword and the queen a flower, while a jack holds nothing. The lower end of
// either is hidden by the robe, which is painted afterwards.
void paintItem(QPainter &painter, int rank) {
    if (rank == kingRank) {
        painter.setPen(QPen(QColor(0x60, 0x66, 0x70), 0.4));
        painter.setBrush(QColor(0xD8, 0xDE, 0xE6));
        painter.drawPath(polygonPath({{23.6, 22}, {23.6, 5}, {24.5, 3}, {25.4, 5}, {25.4, 22}}));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::gold);
        painter.drawRect(QRectF(22, 21.5, 5, 1.2));
        painter.drawRect(QRectF(24, 22.5, 1, 3));
    } else if (rank == queenRank) {
        painter.setPen(QPen(QColor(0x2E, 0x7D, 0x32), 0.7));
        painter.drawLine(QPointF(24.5, 24), QPointF(24.5, 11));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::red);
        for (int i = 0; i < 5; ++i) {
            QTransform turn;
            turn.translate(24.5, 9.5);
            turn.rotate(72.0 * i);
            // Just the petal's centre is turned, 72 degrees at a time, which is enough because the
            // petals are round. The first sits at (24.5, 8.2).
            painter.drawEllipse(turn.map(QPointF(0, -1.3)), 1.0, 1.0);
        }
        painter.setBrush(Palette::gold);
        painter.drawEllipse(QPointF(24.5, 9.5), 0.9, 0.9);
    }
}

// Hair goes down first and the smaller face over it, leaving a rim of hair. The queen's hair is a
// block reaching to y = 20.5, below her chin, so it reads as long.
void paintHead(QPainter &painter, int rank) {
    const QColor hair = rank == kingRank    ? QColor(0xE4, 0xE0, 0xD6)
                        : rank == queenRank ? QColor(0xE8, 0xB8, 0x3A)
                                            : QColor(0x7A, 0x4A, 0x22);
    painter.setPen(QPen(QColor(0x5A, 0x3A, 0x20), 0.4));
    painter.setBrush(hair);
    if (rank == queenRank)
        painter.drawRoundedRect(QRectF(headX - 5.5, headY - 4.5, 11, 12), 4, 4);
    else
        painter.drawEllipse(QPointF(headX, headY - 0.6), 4.6, 4.8);

    painter.setBrush(Palette::skin);
    painter.drawEllipse(QPointF(headX, headY + 0.4), 3.8, 4.4);
    if (rank == kingRank) {
        QPainterPath beard;
        beard.moveTo(headX - 3.6, headY + 0.5);
        beard.quadTo(headX - 3, headY + 7.5, headX, headY + 8);
        beard.quadTo(headX + 3, headY + 7.5, headX + 3.6, headY + 0.5);
        beard.quadTo(headX, headY + 4, headX - 3.6, headY + 0.5);
        painter.setBrush(hair);
        painter.drawPath(beard);
    }
    // Eyes and mouth come after the beard, whose upper edge dips to about y = 15.25 in the middle;
    // the mouth at 15.6 would otherwise be covered.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2A, 0x2A, 0x4A));
    painter.drawEllipse(QPointF(headX - 1.4, headY), 0.55, 0.55);
    painter.drawEllipse(QPointF(headX + 1.4, headY), 0.55, 0.55);
    painter.setBrush(QColor(0xB0, 0x20, 0x30));
    painter.drawEllipse(QPointF(headX, headY + 2.6), 0.9, 0.4);
}

void paintHeadwear(QPainter &painter, int rank) {
    // This pen and brush serve the crown and the tiara; the jack's cap replaces both.
    painter.setPen(QPen(Palette::darkGold, 0.4));
    painter.setBrush(Palette::gold);
    if (rank == kingRank) {
        painter.drawPath(polygonPath(
            {{8.8, 10}, {8.3, 3.2}, {11.2, 6.4}, {14.5, 1.8}, {17.8, 6.4}, {20.7, 3.2}, {20.2, 10}}));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::red);
        painter.drawEllipse(QPointF(14.5, 8.3), 1.1, 1.1);
        painter.setBrush(Palette::blue);
        painter.drawEllipse(QPointF(10.8, 8.5), 0.8, 0.8);
        painter.drawEllipse(QPointF(18.2, 8.5), 0.8, 0.8);
    } else if (rank == queenRank) {
        QPainterPath tiara;
        tiara.moveTo(10, 9.5);
        tiara.quadTo(14.5, 6.8, 19, 9.5);
        tiara.lineTo(18, 6.5);
        tiara.lineTo(16.3, 7.4);
        tiara.lineTo(14.5, 4.2);
        tiara.lineTo(12.7, 7.4);
        tiara.lineTo(11, 6.5);
        tiara.closeSubpath();
        painter.drawPath(tiara);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::blue);
        painter.drawEllipse(QPointF(14.5, 7.4), 0.9, 0.9);
    } else {
        // A soft cap worn at a tilt, with a feather, reads as the young jack even when tiny.
        QPainterPath cap;
        cap.moveTo(8.5, 10);
        cap.cubicTo(8, 3.5, 19, 2.5, 21.5, 8.5);
        cap.quadTo(15, 7.5, 8.5, 10);
        painter.setPen(QPen(Palette::black, 0.4));
        painter.setBrush(Palette::blue);
        painter.drawPath(cap);
        painter.setPen(QPen(Palette::gold, 1.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8.7, 9.6), QPointF(21, 8.3));
        QPainterPath feather;
        feather.moveTo(18, 6);
        feather.quadTo(24, 1, 26.5, 2.5);
        feather.quadTo(23, 5.5, 18, 6);
        painter.setPen(QPen(Palette::darkGold, 0.3));
        painter.setBrush(Palette::cream);
        painter.drawPath(feather);
    }
}

void paintEmblem(QPainter &painter, Suit suit, int rank) {
    // The big letter on the chest tells J, Q and K apart at a glance even where the
    // headwear is hard to make out.
    QPainterPath shield;
    shield.moveTo(9.5, 21.5);
    shield.lineTo(19.5, 21.5);
    shield.lineTo(19.5, 27);
    shield.quadTo(19, 30.5, 14.5, 32.5);
    shield.quadTo(10, 30.5, 9.5, 27);
    shield.closeSubpath();
    painter.setPen(QPen(Palette::darkGold, 0.8));
    painter.setBrush(Palette::cream);
    painter.drawPath(shield);
    painter.setPen(Qt::NoPen);
    painter.setBrush(suitColor(suit));
    // letterPath puts the letter's top centre at the origin, so the move sets it between y = 23
    // and 30, inside the shield.
    painter.drawPath(
        letterPath(rankLabel(rank), QStringLiteral("DejaVu Serif"), 7, 7.5).translated(headX, 23));
    paintSuit(painter, suit, QPointF(4.4, 4.8), 6);
}

// The robe must follow the item to cover its lower end, the head must follow the robe so that the
// king's beard falls over his collar, and the headwear must follow the hair. The emblem comes last
// to lie over the robe.
void paintHalf(QPainter &painter, Suit suit, int rank) {
    paintItem(painter, rank);
    paintRobe(painter, suit, rank);
    paintHead(painter, rank);
    paintHeadwear(painter, rank);
    paintEmblem(painter, suit, rank);
}

} // namespace

void paintCourt(QPainter &painter, Suit suit, int rank) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFB, 0xF4, 0xE0));
    painter.drawRect(frame);
    // The frame is given in card units, so it is drawn before the origin moves.
    painter.translate(frame.topLeft());
    // The lower edge slants from y = 36.5 on the left to 30.5 on the right. A half turn about the
    // panel's centre maps that edge onto itself, so the two halves meet without a gap or an
    // overlap.
    const QPainterPath topHalf =
        polygonPath({{0, 0}, {panelWidth, 0}, {panelWidth, halfHeight - 3}, {0, halfHeight + 3}});
    for (int half = 0; half < 2; ++half) {
        painter.save();
        if (half == 1) {
            painter.translate(panelWidth, 2 * halfHeight);
            painter.rotate(180);
        }
        // Set after the turn so that the clip turns with the figure; the restore below drops it
        // before the next half.
        painter.setClipPath(topHalf);
        paintHalf(painter, suit, rank);
        painter.restore();
    }
    // Divider and border are drawn last, unclipped, to cover the seam and the trimmed edges.
    painter.setPen(QPen(Palette::darkGold, 0.6));
    painter.drawLine(QPointF(0, halfHeight + 3), QPointF(panelWidth, halfHeight - 3));
    painter.setPen(QPen(suitColor(suit), 0.9));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, panelWidth, 2 * halfHeight));
    painter.restore();
}
