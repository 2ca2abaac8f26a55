// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assettable.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace Palette {
inline const QColor red{0xC8, 0x10, 0x2E};
inline const QColor black{0x16, 0x16, 0x18};
inline const QColor gold{0xD9, 0xA4, 0x2B};
inline const QColor darkGold{0x8A, 0x62, 0x12};
inline const QColor blue{0x1F, 0x4E, 0xA8};
inline const QColor skin{0xF7, 0xD9, 0xB5};
inline const QColor cream{0xF4, 0xF1, 0xE8};
} // namespace Palette

bool isRed(Suit suit);
QColor suitColor(Suit suit);

// Suit outline one unit high, centred on the origin, pointing up.
QPainterPath suitShape(Suit suit);

// Fills a suit sign of the given height centred at `centre`; `upsideDown` turns it like
// the lower-half pips of a real card.
void paintSuit(QPainter &painter, Suit suit, QPointF centre, qreal height, bool upsideDown = false);
