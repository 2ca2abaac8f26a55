// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "diagnostics.h"

namespace {

Sound::PlayObserver &playObserver() {
    static Sound::PlayObserver observer;
    return observer;
}

// Opens the audio device on the first play. Without a device the program goes on silently and
// says so once, rather than failing at every card.
bool audioOpen = false;

bool audioReady() {
    static const bool ready = [] {
        // SDL would otherwise install its own SIGINT/SIGTERM handlers, and Ctrl+C or a plain
        // kill would no longer end the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            qCWarning(lcQuillmere, "no sound: %s", SDL_GetError());
            return false;
        }
        // A small buffer keeps the deal's click in step with the card it belongs to.
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
            qCWarning(lcQuillmere, "no sound: %s", Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // Enough channels for a whole deal's clicks to overlap with a chime.
        Mix_AllocateChannels(16);
        audioOpen = true;
        return true;
    }();
    return ready;
}

} // namespace

Sound::Sound(QByteArray wav, int number) : m_wav(std::move(wav)), m_number(number) {}

Sound::~Sound() {
    if (m_chunk)
        Mix_FreeChunk(m_chunk);
}

void Sound::setPlayObserver(PlayObserver observer) { playObserver() = std::move(observer); }

void Sound::closeAudio() {
    if (!audioOpen)
        return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioOpen = false;
}

void Sound::Play() {
    if (playObserver()) {
        playObserver()(*this);
        return;
    }
    if (!audioReady() || !audioOpen || m_decodeFailed)
        return;
    if (!m_chunk) {
        SDL_RWops *rw = SDL_RWFromConstMem(m_wav.constData(), int(m_wav.size()));
        m_chunk = Mix_LoadWAV_RW(rw, 1);
        if (!m_chunk) {
            m_decodeFailed = true;
            qCWarning(lcQuillmere, "sound %d cannot be played: %s", m_number, Mix_GetError());
            return;
        }
    }
    Mix_PlayChannel(-1, m_chunk, 0);
}
