// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing.h"

#include <QDir>
#include <QPainter>

#include <array>
#include <cstdio>

namespace {

// The build's list: the sizes of the desktop's icon theme folders that the program is installed in.
constexpr std::array iconSizes{QUILLMERE_ICON_SIZES};

// The icon is laid out on a 100 x 100 grid and drawn afresh at each size, never scaled down.
constexpr qreal grid = 100.0;
constexpr qreal cardScale = 0.95;
// Below this the ace's index and flourish would only blur; the front card shows one big spade.
constexpr int smallestDetailedSize = 48;

struct FannedCard {
    QPointF centre;
    qreal angle;
};
constexpr FannedCard behind{{39, 49}, -13};
constexpr FannedCard inFront{{61, 52}, 11};

void placeCard(QPainter &painter, const FannedCard &card) {
    painter.translate(card.centre);
    painter.rotate(card.angle);
    painter.scale(cardScale, cardScale);
    painter.translate(-cardWidth / 2.0, -cardHeight / 2.0);
}

// Lifts each card off whatever panel colour the desktop shows the icon on.
void paintShadow(QPainter &painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 70));
    painter.drawPath(cardOutline().translated(1.2, 2.0));
}

// One device pixel wide at any size: at 16 px the cards' own edges would fade to nothing.
void paintCrispEdge(QPainter &painter) {
    QPen pen(QColor(0x3A, 0x3A, 0x3E), 1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(cardOutline());
}

QImage iconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / grid, size / grid);
    const bool detailed = size >= smallestDetailedSize;

    painter.save();
    placeCard(painter, behind);
    paintShadow(painter);
    paintBack(painter, BackDesign::Rosette);
    if (!detailed)
        paintCrispEdge(painter);
    painter.restore();

    painter.save();
    placeCard(painter, inFront);
    paintShadow(painter);
    if (detailed) {
        paintFace(painter, Suit::Spades, aceRank);
    } else {
        paintCardBlank(painter, Qt::white);
        paintSuit(painter, Suit::Spades, QPointF(cardWidth / 2.0, cardHeight / 2.0), 42);
        paintCrispEdge(painter);
    }
    painter.restore();

    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

bool writeIcons(const QString &folder) {
    const QDir out(folder);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "makeassets: cannot create %s\n", qPrintable(folder));
        return false;
    }
    for (const int size : iconSizes) {
        const QString name = QStringLiteral("%1.png").arg(size);
        if (!iconImage(size).save(out.filePath(name), "PNG")) {
            std::fprintf(stderr, "makeassets: cannot write the icon %s\n", qPrintable(out.filePath(name)));
            return false;
        }
    }
    return true;
}
