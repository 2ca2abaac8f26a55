// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "statictext.h"

#include <QFontMetrics>
#include <QMouseEvent>

// A label with black, top-left text that can condense its font to fit its box and pass mouse
// presses to a handler.
StaticText::StaticText(QWidget *parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
}

// Tries stretches 100, 95 and so on down to 75 and keeps the first that fits; if none does, 75
// stays and the text may still overflow. It measures the current text, size and wrapping, so set
// those first.
void StaticText::narrowToFit() {
    QFont narrowed = font();
    for (int stretch = QFont::Unstretched; stretch >= QFont::Condensed; stretch -= 5) {
        narrowed.setStretch(stretch);
        const QFontMetrics metrics(narrowed);
        const int flags = wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
        const QRect needed = metrics.boundingRect(QRect(0, 0, width(), 10 * height()), flags, text());
        if (needed.width() <= width() && needed.height() <= height())
            break;
    }
    setFont(narrowed);
}

void StaticText::mousePressEvent(QMouseEvent *event) {
    // With a handler set, QLabel's own press handling is skipped.
    if (!onMouseDown) {
        QLabel::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    onMouseDown(at.x(), at.y());
    event->accept();
}
