// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

#include <array>

/// The six background colours, in the order in which every list of them stands; the first is
/// the default.
inline constexpr std::array<const char *, 6> backgroundColours = {"&cD6F9FF", "&cFEDAFF", "&cF1FFD2",
                                                                  "&cBCFFC1", "&cFFFFFF", "&cE3D3FF"};

/// The colour that a literal "&c" RRGGBB writes; invalid for any other text.
QColor colourFromLiteral(const QString &literal);

/// The number of the first of the six background colours that equals `literal`, or -1.
int backgroundColourNumber(const QString &literal);
