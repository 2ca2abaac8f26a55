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
    // The variant is picked at each paint, so a window moved to a screen of another scale is
    // drawn at that scale when Qt repaints it there.
    const qreal ratio = devicePixelRatioF();
    const QImage &drawn = m_backdrop->drawable(ratio);
    if (drawn.devicePixelRatio() == ratio) {
        // One pixel of the variant to one of the screen: a plain copy, which the splash fades
        // need at every step.
        painter.scale(1 / ratio, 1 / ratio);
        painter.drawImage(QRectF(drawn.rect()), drawn, QRectF(drawn.rect()));
        return;
    }
    // At a fractional scale the next larger variant is scaled down, smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, m_backdrop->width(), m_backdrop->height()), drawn);
}

void Canvas::enterEvent(QEnterEvent *event) {
    emit mouseEnter();
    QWidget::enterEvent(event);
}

void Canvas::leaveEvent(QEvent *event) {
    emit mouseExit();
    QWidget::leaveEvent(event);
}
