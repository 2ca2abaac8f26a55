// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

#include <functional>

/// A label whose mouse press can be answered by a handler.
class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget *parent);

    /// Narrows the font, a step at a time, until the text fits the label's box: the design's
    /// boxes were sized for a narrower system font than most Linux desktops have.
    void narrowToFit();

    /// Called with the press position in the label's coordinates; its result is the handler's
    /// own and changes nothing here.
    std::function<bool(int x, int y)> onMouseDown;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
