// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include <QPainter>

#include <array>
#include <span>

namespace {

// Paints the middle of the cards from ace to ten. paintPips draws an ace as one large sign, with
// extra ornament for spades, and for other ranks walks the slice of pipTable that pipLayout
// returns. The table stores heights as fractions between the top and bottom rows, turned into card
// units at drawing time. A compile-time check keeps the table in step with the ranks, and a rank
// outside ace to ten paints nothing.
constexpr qreal leftColumn = 21.0;
constexpr qreal centreColumn = 30.0;
constexpr qreal rightColumn = 39.0;
constexpr qreal topRow = 13.0;
constexpr qreal bottomRow = 67.0;
constexpr qreal pipHeight = 9.5;

// Unused places in a table row are zero-filled, so x = 0 marks an empty place and a real pip needs
// x above 0.
struct Pip {
    qreal x;
    qreal row; // 0 = top row, 1 = bottom row
};

constexpr Pip topLeft{leftColumn, 0};
constexpr Pip topRight{rightColumn, 0};
constexpr Pip bottomLeft{leftColumn, 1};
constexpr Pip bottomRight{rightColumn, 1};
constexpr Pip leftPip(qreal row) { return {leftColumn, row}; }
constexpr Pip rightPip(qreal row) { return {rightColumn, row}; }
constexpr Pip centrePip(qreal row) { return {centreColumn, row}; }

constexpr int lowestPipRank = 2;
constexpr int highestPipRank = 10;

// Row by row from rank 2 up; a card of rank n has exactly n pips, the first n of its row.
constexpr std::array<std::array<Pip, highestPipRank>, highestPipRank - lowestPipRank + 1> pipTable{{
    {centrePip(0), centrePip(1)},
    {centrePip(0), centrePip(0.5), centrePip(1)},
    {topLeft, topRight, bottomLeft, bottomRight},
    {topLeft, topRight, bottomLeft, bottomRight, centrePip(0.5)},
    {topLeft, topRight, bottomLeft, bottomRight, leftPip(0.5), rightPip(0.5)},
    {topLeft, topRight, bottomLeft, bottomRight, leftPip(0.5), rightPip(0.5), centrePip(0.25)},
    {topLeft, topRight, bottomLeft, bottomRight, leftPip(0.5), rightPip(0.5), centrePip(0.25),
     centrePip(0.75)},
    {topLeft, topRight, bottomLeft, bottomRight, leftPip(1.0 / 3), rightPip(1.0 / 3), leftPip(2.0 / 3),
     rightPip(2.0 / 3), centrePip(0.5)},
    {topLeft, topRight, bottomLeft, bottomRight, leftPip(1.0 / 3), rightPip(1.0 / 3), leftPip(2.0 / 3),
     rightPip(2.0 / 3), centrePip(1.0 / 6), centrePip(5.0 / 6)},
}};

constexpr bool eachRankHasItsNumberOfPips() {
    for (std::size_t row = 0; row < pipTable.size(); ++row) {
        for (std::size_t i = 0; i < pipTable[row].size(); ++i) {
            // Row 0 is rank 2, so in row 5 (rank 7) places 0 to 6 must be filled and 7 to 9 empty.
            // A missing or surplus pip stops the build.
            if ((pipTable[row][i].x > 0) != (i < row + lowestPipRank))
                return false;
        }
    }
    return true;
}
static_assert(eachRankHasItsNumberOfPips());

std::span<const Pip> pipLayout(int rank) {
    // The range check must precede the subtraction, since an ace would give -1 and wrap to a huge
    // index. The result is a view into the constant table, so nothing is copied or owned.
    if (rank < lowestPipRank || rank > highestPipRank)
        return {};
    return std::span(pipTable[std::size_t(rank - lowestPipRank)]).first(std::size_t(rank));
}

void paintSpadeAce(QPainter &painter) {
    const QPointF centre(30, 39);
    // An engraved-looking double outline and a little gold scroll, as the spade ace of a
    // printed deck traditionally carries the maker's flourish.
    painter.save();
    painter.translate(centre);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Palette::darkGold, 0.9));
    // One unit below the spade's centre, which puts the rings on the card's own centre at y = 40.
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
    // paintSuit is given card coordinates here, so the origin must be back in place first. The
    // spade then covers the inner parts of the ornament, and the gem goes on top of it.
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
        // For a row of 0.75 this gives 13 + 0.75 * 54 = 53.5, and the pip is turned upside down. A
        // row of exactly 0.5 lands on y = 40 and stays upright.
        const qreal y = topRow + pip.row * (bottomRow - topRow);
        paintSuit(painter, suit, QPointF(pip.x, y), pipHeight, pip.row > 0.5);
    }
}
