// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include <QPainter>

#include <vector>

namespace {

constexpr qreal leftColumn = 21.0;
constexpr qreal centreColumn = 30.0;
constexpr qreal rightColumn = 39.0;
constexpr qreal topRow = 13.0;
constexpr qreal bottomRow = 67.0;
constexpr qreal pipHeight = 9.5;

struct Pip {
    qreal x;
    qreal row; // 0 = top row, 1 = bottom row
};

std::vector<Pip> pipLayout(int rank) {
    const std::vector<Pip> sides = {{leftColumn, 0}, {rightColumn, 0}, {leftColumn, 1}, {rightColumn, 1}};
    std::vector<Pip> pips;
    auto add = [&pips](std::initializer_list<Pip> more) { pips.insert(pips.end(), more); };
    switch (rank) {
    case 2:
        add({{centreColumn, 0}, {centreColumn, 1}});
        break;
    case 3:
        add({{centreColumn, 0}, {centreColumn, 0.5}, {centreColumn, 1}});
        break;
    case 4:
    case 5:
        pips = sides;
        if (rank == 5)
            add({{centreColumn, 0.5}});
        break;
    case 6:
    case 7:
    case 8:
        pips = sides;
        add({{leftColumn, 0.5}, {rightColumn, 0.5}});
        if (rank >= 7)
            add({{centreColumn, 0.25}});
        if (rank == 8)
            add({{centreColumn, 0.75}});
        break;
    case 9:
    case 10:
        pips = sides;
        add({{leftColumn, 1.0 / 3}, {rightColumn, 1.0 / 3}, {leftColumn, 2.0 / 3}, {rightColumn, 2.0 / 3}});
        if (rank == 9)
            add({{centreColumn, 0.5}});
        else
            add({{centreColumn, 1.0 / 6}, {centreColumn, 5.0 / 6}});
        break;
    default:
        break;
    }
    return pips;
}

void paintSpadeAce(QPainter &painter) {
    const QPointF centre(30, 39);
    // An engraved-looking double outline and a little gold scroll, as the spade ace of a
    // printed deck traditionally carries the maker's flourish.
    painter.save();
    painter.translate(centre);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Palette::darkGold, 0.9));
    painter.drawEllipse(QPointF(0, 1), 15.5, 19.5);
    painter.setPen(QPen(Palette::gold, 0.6));
    painter.drawEllipse(QPointF(0, 1), 13.8, 17.8);
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath scroll;
        scroll.moveTo(side * 4, 17);
        scroll.cubicTo(side * 9, 21, side * 14, 16, side * 11, 12);
        scroll.cubicTo(side * 9, 10, side * 7, 13, side * 9, 14);
        painter.setPen(QPen(Palette::darkGold, 0.8));
        painter.drawPath(scroll);
    }
    painter.restore();
    paintSuit(painter, Suit::Spades, centre, 28);
    painter.save();
    painter.translate(centre + QPointF(0, -1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::gold);
    QPainterPath gem;
    gem.moveTo(0, -3.2);
    gem.lineTo(2.2, 0);
    gem.lineTo(0, 3.2);
    gem.lineTo(-2.2, 0);
    gem.closeSubpath();
    painter.drawPath(gem);
    painter.restore();
}

} // namespace

void paintPips(QPainter &painter, Suit suit, int rank) {
    if (rank == aceRank) {
        if (suit == Suit::Spades)
            paintSpadeAce(painter);
        else
            paintSuit(painter, suit, QPointF(30, 40), 24);
        return;
    }
    for (const Pip &pip : pipLayout(rank)) {
        const qreal y = topRow + pip.row * (bottomRow - topRow);
        paintSuit(painter, suit, QPointF(pip.x, y), pipHeight, pip.row > 0.5);
    }
}
