// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <QString>

/// SDL2 and SDL2_mixer, loaded at run time: the program starts without them and their forty-odd
/// dependencies, and loads them once the first window is up. Holds the few functions that
/// sounds need.
struct SoundLibrary {
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_WasInit) wasInit;
    decltype(&SDL_GetError) getError;
    decltype(&SDL_TLSCleanup) tlsCleanup;
    decltype(&SDL_RWFromConstMem) rwFromConstMem;
    decltype(&SDL_GetAudioDeviceStatus) audioDeviceStatus;
    decltype(&Mix_OpenAudioDevice) openAudioDevice;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_LoadWAV_RW) loadWavRw;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannelTimed) playChannelTimed;
    decltype(&Mix_HaltChannel) haltChannel;
    decltype(&Mix_Playing) playing;

    /// The libraries, loaded on the first call and kept for the run; nullptr when they cannot be
    /// loaded, with the reason in `error` as the loader gave it. The libraries print nothing of
    /// their own.
    static const SoundLibrary *load(QString *error);
};
