// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assettable.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// Each picture is drawn at every whole scale of its design size up to the build's largest, for
// denser screens. The painters below always work in design units under a scaled painter, so
// edges, hairlines and lettering are drawn at the scale rather than resampled from the
// design-size bitmap.
constexpr int largestScale = QUILLMERE_LARGEST_SCALE;

namespace Palette {
inline const QColor red{0xC8, 0x10, 0x2E};
inline const QColor black{0x16, 0x16, 0x18};
inline const QColor gold{0xD9, 0xA4, 0x2B};
inline const QColor darkGold{0x8A, 0x62, 0x12};
inline const QColor blue{0x1F, 0x4E, 0xA8};
inline const QColor skin{0xF7, 0xD9, 0xB5};
inline const QColor cream{0xF4, 0xF1, 0xE8};
} // namespace Palette

// suits.cpp
bool isRed(Suit suit);
QColor suitColor(Suit suit);
// Suit outline one unit high, centred on the origin, pointing up.
QPainterPath suitShape(Suit suit);
// Fills a suit sign of the given height centred at `centre`; `upsideDown` turns it like
// the lower-half pips of a real card.
void paintSuit(QPainter &painter, Suit suit, QPointF centre, qreal height, bool upsideDown = false);

// The card painters work in card units (60 x 80) so that the splash picture can draw
// the same cards larger and turned without resampling the small bitmaps.
// cardframe.cpp
QPainterPath cardOutline(qreal inset = 0);
void paintCardBlank(QPainter &painter, const QColor &fill);
void paintIndex(QPainter &painter, Suit suit, int rank);
void paintFace(QPainter &painter, Suit suit, int rank);
QString rankLabel(int rank);
QPainterPath letterPath(const QString &text, const QString &family, qreal capHeight, qreal maxWidth);
QImage faceImage(Suit suit, int rank, int scale = 1);
QImage backImage(BackDesign design, int scale = 1);
// faces.cpp, courts.cpp, backs.cpp
void paintPips(QPainter &painter, Suit suit, int rank);
void paintCourt(QPainter &painter, Suit suit, int rank);
void paintBack(QPainter &painter, BackDesign design);

// splashpictures.cpp. Both are shown fading in from black, so everything outside the
// artwork is exact black.
QImage splashPicture(int scale = 1);
QImage makerPicture(int scale = 1);

// icon.cpp. The program's icon for the desktop, written as <size>.png into `folder` at each size
// it is installed in.
bool writeIcons(const QString &folder);
