// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assettable.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>

class QPainter;

constexpr int cardWidth = 60;
constexpr int cardHeight = 80;

// Everything below paints in card units (60 x 80) so that the splash picture can draw
// the same cards larger and turned without resampling the small bitmaps.
QPainterPath cardOutline(qreal inset = 0);
void paintCardBlank(QPainter &painter, const QColor &fill);
void paintIndex(QPainter &painter, Suit suit, int rank);
void paintPips(QPainter &painter, Suit suit, int rank);
void paintCourt(QPainter &painter, Suit suit, int rank);
void paintFace(QPainter &painter, Suit suit, int rank);
void paintBack(QPainter &painter, BackDesign design);

QString rankLabel(int rank);
QPainterPath letterPath(const QString &text, const QString &family, qreal capHeight, qreal maxWidth);

QImage faceImage(Suit suit, int rank);
QImage backImage(BackDesign design);
