// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagnostics.h"

Q_LOGGING_CATEGORY(lcQuillmere, "quillmere")
