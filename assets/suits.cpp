// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Runs from the notch down the left side to the tip and back up the right; y grows downwards, so
// the tip is at +0.5. The right side repeats the left control points with x negated, so edits must
// be made on both.
QPainterPath heart() {
    QPainterPath path;
    path.moveTo(0, -0.25);
    path.cubicTo(-0.10, -0.52, -0.56, -0.50, -0.53, -0.16);
    path.cubicTo(-0.50, 0.10, -0.16, 0.24, 0, 0.5);
    path.cubicTo(0.16, 0.24, 0.50, 0.10, 0.53, -0.16);
    path.cubicTo(0.56, -0.50, 0.10, -0.52, 0, -0.25);
    return path;
}

QPainterPath diamond() {
    // Slightly hollow sides keep the lozenge from looking like a plain rotated square.
    QPainterPath path;
    path.moveTo(0, -0.5);
    // The straight edge would pass through (0.215, -0.25); a control point nearer the centre bends
    // it inwards.
    path.quadTo(0.17, -0.20, 0.43, 0);
    path.quadTo(0.17, 0.20, 0, 0.5);
    path.quadTo(-0.17, 0.20, -0.43, 0);
    path.quadTo(-0.16, -0.20, 0, -0.5);
    return path;
}

// Shared by spade and club. Its top edge at y = 0.10 lies inside both bodies, so the union leaves
// no gap or seam.
QPainterPath stem() {
    QPainterPath path;
    // Wide enough to stay solid at pip size; a hairline stem breaks away from the body.
    path.moveTo(-0.065, 0.10);
    path.cubicTo(-0.07, 0.30, -0.13, 0.43, -0.25, 0.5);
    path.lineTo(0.25, 0.5);
    path.cubicTo(0.13, 0.43, 0.07, 0.30, 0.065, 0.10);
    path.closeSubpath();
    return path;
}

QPainterPath spade() {
    QPainterPath body;
    body.moveTo(0, -0.5);
    body.cubicTo(0.14, -0.30, 0.52, -0.14, 0.51, 0.10);
    body.cubicTo(0.50, 0.36, 0.16, 0.40, 0.02, 0.20);
    body.lineTo(-0.02, 0.20);
    body.cubicTo(-0.16, 0.40, -0.50, 0.36, -0.51, 0.10);
    body.cubicTo(-0.52, -0.14, -0.14, -0.30, 0, -0.5);
    // Merging makes one outline; with two overlapping paths, a pen would also draw the edges
    // inside the sign.
    return body.united(stem());
}

QPainterPath club() {
    QPainterPath path;
    // The three circles do not touch: the lower two are 0.54 apart, the top one 0.45 from each,
    // against a diameter of 0.43. The small middle circle overlaps all three and joins them.
    const qreal r = 0.215;
    path.addEllipse(QPointF(0, -0.285), r, r);
    path.addEllipse(QPointF(-0.27, 0.075), r, r);
    path.addEllipse(QPointF(0.27, 0.075), r, r);
    path.addEllipse(QPointF(0, 0.0), 0.13, 0.13);
    // Must precede simplified(), which follows the fill rule; under the default odd-even rule the
    // overlaps would become holes.
    path.setFillRule(Qt::WindingFill);
    return path.simplified().united(stem());
}

} // namespace

bool isRed(Suit suit) { return suit == Suit::Hearts || suit == Suit::Diamonds; }

QColor suitColor(Suit suit) { return isRed(suit) ? Palette::red : Palette::black; }

// A value outside the four suits gives an empty path, which draws nothing.
QPainterPath suitShape(Suit suit) {
    switch (suit) {
    case Suit::Hearts:
        return heart();
    case Suit::Spades:
        return spade();
    case Suit::Diamonds:
        return diamond();
    case Suit::Clubs:
        return club();
    }
    return {};
}

void paintSuit(QPainter &painter, Suit suit, QPointF centre, qreal height, bool upsideDown) {
    painter.save();
    painter.translate(centre);
    // The outline is in unit coordinates, so the scale equals the wanted height. The gradient
    // below uses the same coordinates and therefore grows and turns with the sign.
    painter.scale(height, height);
    if (upsideDown)
        painter.rotate(180);
    // A faint top-left highlight gives the pips a printed-ink depth without blurring them.
    const QColor base = suitColor(suit);
    QLinearGradient shade(-0.5, -0.5, 0.5, 0.5);
    // lighter() multiplies the brightness, so the dark ink needs a far larger factor: 24 becomes
    // about 62 at 260 %, while the red goes from 200 to 236 at 118 %.
    shade.setColorAt(0, base.lighter(isRed(suit) ? 118 : 260));
    shade.setColorAt(1, base);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(suitShape(suit));
    painter.restore();
}
