// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

/// A control that shows one picture, its backdrop, or nothing.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent);

    const PictureRef &backdrop() const { return m_backdrop; }
    /// Shows `picture` from the next frame on. A backdrop that changes faster than a screen shows
    /// is painted once a frame, each time the latest one.
    void setBackdrop(PictureRef picture);

signals:
    void mouseEnter();
    void mouseExit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintFrame();
    void coverIfOpaque();

    PictureRef m_backdrop;
    QElapsedTimer m_sinceFrame;
    QTimer m_nextFrame;
};
