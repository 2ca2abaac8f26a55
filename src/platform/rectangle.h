// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

/// A filled rectangle with a border whose top-left and bottom-right edges may differ in colour.
class Rectangle : public QWidget {
    Q_OBJECT
public:
    explicit Rectangle(QWidget *parent);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &colour);
    void setBorder(int width, const QColor &topLeft, const QColor &bottomRight);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_fill = Qt::white;
    int m_borderWidth = 1;
    QColor m_topLeft = Qt::black;
    QColor m_bottomRight = Qt::black;
};
