// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <QPainter>

Canvas::Canvas(QWidget *parent) : QWidget(parent) {}

void Canvas::setBackdrop(PictureRef picture) {
    if (picture == m_backdrop)
        return;
    m_backdrop = std::move(picture);
    update();
}

void Canvas::paintEvent(QPaintEvent *) {
    if (!m_backdrop)
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_backdrop->drawable());
}

void Canvas::enterEvent(QEnterEvent *event) {
    emit mouseEnter();
    QWidget::enterEvent(event);
}

void Canvas::leaveEvent(QEvent *event) {
    emit mouseExit();
    QWidget::leaveEvent(event);
}
