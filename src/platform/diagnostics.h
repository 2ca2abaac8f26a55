// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

/// The program's few diagnostics (no sound device, no browser): one line each, which users can
/// silence or redirect with Qt's logging rules (QT_LOGGING_RULES="quillmere.warning=false").
Q_DECLARE_LOGGING_CATEGORY(lcQuillmere)
