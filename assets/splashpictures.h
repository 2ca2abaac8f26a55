// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

constexpr int splashWidth = 593;
constexpr int splashHeight = 220;
constexpr int makerWidth = 600;
constexpr int makerHeight = 136;

// Both are shown fading in from black, so everything outside the artwork is exact black.
QImage splashPicture();
QImage makerPicture();
