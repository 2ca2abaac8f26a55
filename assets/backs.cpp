// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include <QPainter>

#include <cmath>

// Backs use cream rather than white for their light parts: the program keys out pure
// white on the first back, which would punch holes in the pattern.

namespace {

// Paints a card back in card units. paintBack takes three colours from colorsFor, lays the card
// blank, fills an inset field and clips to it, then calls the pattern painter for the design. The
// patterns run past the card on purpose and rely on that clip. They also leave pen and brush
// changed, which the save and restore in paintBack undo before the two closing outlines are
// stroked.
constexpr qreal bandWidth = 3.5;

struct BackColors {
    QColor field;
    QColor ink;
    QColor accent;
};

// A new design needs a case here and another in paintBack.
BackColors colorsFor(BackDesign design) {
    switch (design) {
    case BackDesign::Lattice:
        return {QColor(0x1B, 0x33, 0x7A), Palette::cream, QColor(0x7F, 0xA8, 0xE8)};
    case BackDesign::Rosette:
        return {QColor(0xA1, 0x14, 0x22), Palette::cream, Palette::gold};
    case BackDesign::Scales:
        return {QColor(0x17, 0x5A, 0x3A), QColor(0xE9, 0xD8, 0x9A), QColor(0x8F, 0xD1, 0xA4)};
    }
    // Reached only for a value outside the enumerators; the colours are then default, invalid
    // ones.
    return {};
}

void paintLattice(QPainter &painter, const BackColors &colors) {
    const qreal step = 6;
    painter.setPen(QPen(colors.accent, 0.5));
    // Starting 80 units left of the card lets the lines that fall to the right reach the bottom
    // left corner, and running on to nearly 140 does the same for those that fall to the left.
    // This accent set sits half a step (3 units) off the ink set, which comes second and so lies
    // on top at the crossings.
    for (qreal k = -cardHeight; k < cardWidth + cardHeight; k += step) {
        painter.drawLine(QPointF(k + step / 2, 0), QPointF(k + step / 2 + cardHeight, cardHeight));
        painter.drawLine(QPointF(k + step / 2, 0), QPointF(k + step / 2 - cardHeight, cardHeight));
    }
    painter.setPen(QPen(colors.ink, 0.8));
    for (qreal k = -cardHeight; k < cardWidth + cardHeight; k += step) {
        painter.drawLine(QPointF(k, 0), QPointF(k + cardHeight, cardHeight));
        painter.drawLine(QPointF(k, 0), QPointF(k - cardHeight, cardHeight));
    }
    // The filled ellipse blanks out the lattice so that the medallion's rings stand on plain field
    // colour.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.field);
    painter.drawEllipse(QPointF(30, 40), 10, 13);
    painter.setPen(QPen(colors.ink, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(30, 40), 8.5, 11.5);
    painter.setPen(QPen(colors.accent, 0.6));
    painter.drawEllipse(QPointF(30, 40), 6.5, 9.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.ink);
    // The suit outline is one unit high, so this stretches it to 11 units high about (30, 40),
    // with a smaller factor of 7 across for a slim diamond.
    painter.drawPath(QTransform(7, 0, 0, 11, 30, 40).map(suitShape(Suit::Diamonds)));
}

// A petal reaches from the centre out to the radius and is turned about the centre before being
// moved into place; with 8 petals, i = 1 is turned by 45 degrees. Petals stay separate subpaths
// under the default odd-even fill, so where two neighbours overlap a filled rosette shows what
// lies beneath.
QPainterPath rosette(QPointF centre, qreal radius, int petals) {
    QPainterPath path;
    for (int i = 0; i < petals; ++i) {
        QPainterPath petal;
        petal.addEllipse(QPointF(0, -radius / 2), radius * 0.28, radius / 2);
        path.addPath(QTransform().translate(centre.x(), centre.y()).rotate(360.0 * i / petals).map(petal));
    }
    return path;
}

void paintRosettes(QPainter &painter, const BackColors &colors) {
    painter.setBrush(Qt::NoBrush);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 7; ++col) {
            // Odd rows shift by half a column: row 3, column 2 lands on (25, 30). Centres run from
            // 0 to 80 down and at least 0 to 60 across, so the pattern meets every edge.
            const QPointF centre(col * 10 + (row % 2) * 5, row * 10);
            painter.setPen(QPen(colors.ink, 0.6));
            painter.drawPath(rosette(centre, 4.6, 4));
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.accent);
            painter.drawEllipse(centre, 0.9, 0.9);
            // Without this reset the next rosette would be filled with the accent colour.
            painter.setBrush(Qt::NoBrush);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.field);
    painter.drawEllipse(QPointF(30, 40), 13, 13);
    painter.setPen(QPen(colors.accent, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(30, 40), 11.5, 11.5);
    painter.setPen(QPen(colors.ink, 0.7));
    painter.setBrush(colors.field.darker(125));
    painter.drawPath(rosette(QPointF(30, 40), 10, 8));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawEllipse(QPointF(30, 40), 2.2, 2.2);
}

// The feather is built around the origin, so the caller must move the painter to where it belongs.
QPainterPath quill() {
    QPainterPath vane;
    vane.moveTo(-0.5, 9);
    vane.cubicTo(-5.5, 2, -2, -8, 5.5, -12.5);
    vane.cubicTo(6, -4, 4.5, 4, 0.5, 9);
    vane.closeSubpath();
    // Two notches in the vane read as a feather rather than a leaf.
    QPainterPath notches;
    notches.moveTo(-3.6, 1);
    notches.lineTo(-1, -0.5);
    notches.lineTo(-3.2, 3);
    notches.closeSubpath();
    notches.moveTo(4.6, -3);
    notches.lineTo(2.2, -3.5);
    notches.lineTo(4.4, -0.8);
    notches.closeSubpath();
    return vane.subtracted(notches);
}

void paintScales(QPainter &painter, const BackColors &colors) {
    painter.setPen(QPen(colors.accent, 0.7));
    painter.setBrush(Qt::NoBrush);
    const qreal r = 5;
    for (int row = 0; row < 18; ++row) {
        for (int col = -1; col < 7; ++col) {
            const QPointF centre(col * 2 * r + (row % 2) * r, row * r);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
            // o'clock, so this is the lower half of the circle. Rows are one radius apart and odd
            // rows shift by one radius, which makes the arcs interlock; column -1 fills the left
            // edge of the odd rows.
            painter.drawArc(QRectF(centre - QPointF(r, r), QSizeF(2 * r, 2 * r)), 180 * 16, 180 * 16);
        }
    }
    painter.setPen(QPen(colors.ink, 1.0));
    painter.setBrush(colors.field);
    painter.drawEllipse(QPointF(30, 40), 11, 15);
    painter.setPen(QPen(colors.ink, 0.5));
    painter.drawEllipse(QPointF(30, 40), 9, 13);
    painter.translate(29, 40);
    painter.setPen(QPen(colors.field.darker(140), 0.5));
    painter.setBrush(colors.ink);
    painter.drawPath(quill());
    painter.setPen(QPen(colors.field.darker(140), 0.6));
    painter.drawLine(QPointF(0, 8), QPointF(4.6, -10.5));
    painter.setPen(QPen(colors.ink, 0.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, 8.5), QPointF(-1.4, 12.5));
    // Undoes the move to (29, 40) exactly, as nothing in between touches the transform.
    painter.translate(-29, -40);
}

} // namespace

void paintBack(QPainter &painter, BackDesign design) {
    const BackColors colors = colorsFor(design);
    paintCardBlank(painter, Palette::cream);
    painter.save();
    const QPainterPath field = cardOutline(bandWidth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.field);
    painter.drawPath(field);
    painter.setClipPath(field);
    switch (design) {
    case BackDesign::Lattice:
        paintLattice(painter, colors);
        break;
    case BackDesign::Rosette:
        paintRosettes(painter, colors);
        break;
    case BackDesign::Scales:
        paintScales(painter, colors);
        break;
    }
    // The clip must go before the outlines: the first one runs 2.3 units from the card's edge,
    // outside the field that starts at 4, and would be cut away.
    painter.restore();
    painter.setPen(QPen(colors.field, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cardOutline(bandWidth - 1.7));
    painter.setPen(QPen(colors.ink, 0.8));
    painter.drawPath(cardOutline(bandWidth + 1.4));
}
