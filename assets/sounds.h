// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assettable.h"
#include "synth.h"

Signal synthesise(SoundKind kind);
