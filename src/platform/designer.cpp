// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "designer.h"

#include "canvas.h"
#include "rectangle.h"
#include "statictext.h"
#include "system.h"
#include "window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

// The box is a sibling of the controls it surrounds, not their parent, so it has to be added
// before them or it would lie on top, and moving or hiding it does not by itself move or hide
// them.
QGroupBox *addGroupBox(Window *window, const QString &name, QRect frame, const QString &caption) {
    auto *box = window->addControl<QGroupBox>(name);
    box->setGeometry(frame);
    box->setTitle(caption);
    return box;
}

// The canvas starts without a backdrop and shows nothing until the caller passes one to
// setBackdrop.
Canvas *addCanvas(Window *window, const QString &name, int index, QRect frame) {
    auto *canvas = window->addControl<Canvas>(name, index);
    canvas->setGeometry(frame);
    return canvas;
}

QPushButton *addPushButton(Window *window, const QString &name, QRect frame, const QString &caption,
                           int textSize, bool bold) {
    auto *button = window->addControl<QPushButton>(name);
    button->setGeometry(frame);
    button->setText(caption);
    // In a QDialog, Qt makes push buttons auto-default, and Enter could then press one that nobody
    // chose as the default.
    button->setAutoDefault(false);
    setTextStyle(button, textSize, bold);
    return button;
}

StaticText *addStaticText(Window *window, const QString &name, QRect frame, const QString &text, int textSize,
                          bool bold, bool multiline) {
    auto *label = window->addControl<StaticText>(name);
    label->setGeometry(frame);
    label->setText(text);
    label->setWordWrap(multiline);
    setTextStyle(label, textSize, bold);
    // Comes last because the frame, text, wrapping and font set above all decide whether the text
    // fits.
    label->narrowToFit();
    return label;
}

// No caption is set here; the caller gives one through the returned pointer.
QRadioButton *addRadioButton(Window *window, const QString &name, int index, QRect frame, QObject *group,
                             int textSize) {
    auto *button = window->addControl<QRadioButton>(name, index);
    button->setGeometry(frame);
    setTextStyle(button, textSize, false);
    // All controls share one parent widget, so Qt's own grouping by parent would join every
    // radio button of the window; the group is the control they lie in.
    button->setAutoExclusive(false);
    // Exclusion now comes from the button group alone, so buttons that should exclude each other
    // must be passed the same `group`.
    window->radioGroup(group)->addButton(button);
    return button;
}

// The shared parent widget owns the rectangle, so callers must not keep the returned pointer
// beyond that parent's life.
Rectangle *addRectangle(Window *window, const QString &name, int index, QRect frame, const QColor &fill,
                        int borderWidth, const QColor &topLeft, const QColor &bottomRight) {
    auto *rectangle = window->addControl<Rectangle>(name, index);
    rectangle->setGeometry(frame);
    rectangle->setFillColor(fill);
    rectangle->setBorder(borderWidth, topLeft, bottomRight);
    return rectangle;
}
