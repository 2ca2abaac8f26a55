// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rectangle.h"

#include <QPainter>

// Paints a fill and four border strips from stored values; the setters store them and schedule the
// repaint that paintEvent carries out.
Rectangle::Rectangle(QWidget *parent) : QWidget(parent) {}

void Rectangle::setFillColor(const QColor &colour) {
    m_fill = colour;
    update();
}

void Rectangle::setBorder(int width, const QColor &topLeft, const QColor &bottomRight) {
    m_borderWidth = width;
    m_topLeft = topLeft;
    m_bottomRight = bottomRight;
    update();
}

void Rectangle::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int w = width(), h = height(), b = m_borderWidth;
    painter.fillRect(rect(), m_fill);
    if (b <= 0)
        return;
    painter.fillRect(0, 0, w, b, m_topLeft);
    painter.fillRect(0, 0, b, h, m_topLeft);
    // Later strips win where they overlap, so the top-right and bottom-left corners take
    // m_bottomRight: with w = 10 and b = 2, columns 8 and 9 are repainted over the top strip.
    painter.fillRect(0, h - b, w, b, m_bottomRight);
    painter.fillRect(w - b, 0, b, h, m_bottomRight);
}
