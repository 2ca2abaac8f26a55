// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "picture.h"
#include "sound.h"

/// The application's pictures and sounds, found by kind and number. Pictures and sounds are
/// numbered separately.
class ResourceFork {
public:
    virtual ~ResourceFork() = default;
    /// The loaded picture, or nullptr when there is no picture of that number.
    virtual PictureRef GetPicture(int number);
    /// The loaded sound, or nullptr when there is no sound of that number.
    virtual SoundRef GetSound(int number);

    /// The application's resource fork, or nullptr when the application has none.
    static ResourceFork *application();
    /// Replaces the application's resource fork, for tests; nullptr means none at all.
    static void setApplicationForTesting(ResourceFork *fork);
    /// Goes back to the resources built into the program.
    static void restoreApplication();
};
