// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class Canvas;
class QObject;
class QGroupBox;
class QPushButton;
class QRadioButton;
class Rectangle;
class StaticText;
class Window;

// Designer records: each call makes one control of a window, in front of the controls made
// before it, registers it under its name (and index, for a member of a control array) and
// applies its design values. Frames are in the window's coordinates, also for a control that
// lies in a group box. A text size of 0 keeps the system size.

QGroupBox *addGroupBox(Window *window, const QString &name, QRect frame, const QString &caption);
Canvas *addCanvas(Window *window, const QString &name, int index, QRect frame);
QPushButton *addPushButton(Window *window, const QString &name, QRect frame, const QString &caption,
                           int textSize = 0, bool bold = false);
StaticText *addStaticText(Window *window, const QString &name, QRect frame, const QString &text, int textSize,
                          bool bold, bool multiline);
/// `group` is the control the radio button lies in: radio buttons of one group exclude each other.
QRadioButton *addRadioButton(Window *window, const QString &name, int index, QRect frame, QObject *group,
                             int textSize = 0);
Rectangle *addRectangle(Window *window, const QString &name, int index, QRect frame, const QColor &fill,
                        int borderWidth, const QColor &topLeft, const QColor &bottomRight);
