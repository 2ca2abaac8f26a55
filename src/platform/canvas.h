// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture.h"

#include <QWidget>

/// A control that shows one picture, its backdrop, or nothing.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent);

    const PictureRef &backdrop() const { return m_backdrop; }
    void setBackdrop(PictureRef picture);

signals:
    void mouseEnter();
    void mouseExit();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    PictureRef m_backdrop;
};
