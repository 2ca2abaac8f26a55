// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window.h"

#include <QPushButton>

/// Enables or disables "Row 1", "Row 2" and "Row 3", in that order.
inline void setRowButtonsEnabled(const Window *window, bool enabled) {
    for (const char *name : {"row1", "row2", "row3"})
        window->control<QPushButton>(QString::fromLatin1(name))->setEnabled(enabled);
}
