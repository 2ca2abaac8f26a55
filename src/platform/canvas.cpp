// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <QPainter>

namespace {
// About as often as a screen shows a new picture.
constexpr qint64 frameNs = 1'000'000'000 / 60;
} // namespace

Canvas::Canvas(QWidget *parent) : QWidget(parent) {
    m_nextFrame.setSingleShot(true);
    m_nextFrame.setTimerType(Qt::PreciseTimer);
    connect(&m_nextFrame, &QTimer::timeout, this, &Canvas::paintFrame);
}

void Canvas::setBackdrop(PictureRef picture) {
    if (picture == m_backdrop)
        return;
    m_backdrop = std::move(picture);
    coverIfOpaque();
    // A frame already due paints whatever the backdrop is by then.
    if (m_nextFrame.isActive())
        return;
    const qint64 sinceNs = m_sinceFrame.isValid() ? m_sinceFrame.nsecsElapsed() : frameNs;
    if (sinceNs >= frameNs)
        paintFrame();
    else
        m_nextFrame.start(int((frameNs - sinceNs + 999'999) / 1'000'000));
}

// A picture that hides everything behind it spares the window painting its background there
// at every frame of a fade.
void Canvas::coverIfOpaque() {
    setAttribute(Qt::WA_OpaquePaintEvent, m_backdrop && m_backdrop->isOpaque() &&
                                              QSize(m_backdrop->width(), m_backdrop->height()) == size());
}

void Canvas::resizeEvent(QResizeEvent *event) {
    coverIfOpaque();
    QWidget::resizeEvent(event);
}

void Canvas::paintFrame() {
    m_sinceFrame.start();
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
    if (drawn.isNull())
        return;
    // One pixel of the picture to one of the screen: a plain copy, which the splash fades need
    // at every frame.
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(QRectF(drawn.rect()), drawn, QRectF(drawn.rect()));
}

void Canvas::enterEvent(QEnterEvent *event) {
    emit mouseEnter();
    QWidget::enterEvent(event);
}

void Canvas::leaveEvent(QEvent *event) {
    emit mouseExit();
    QWidget::leaveEvent(event);
}
