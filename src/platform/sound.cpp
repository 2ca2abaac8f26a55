// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound.h"

#include "audiodevice.h"

namespace {

// Passes a sound's shared clip to the one audio device, or the Sound itself to an observer that
// stands in for playback while set.
Sound::PlayObserver &playObserver() {
    static Sound::PlayObserver observer;
    return observer;
}

} // namespace

Sound::Sound(QByteArray wav, int number) : m_clip(std::make_shared<AudioClip>(std::move(wav), number)) {}

Sound::~Sound() = default;

int Sound::number() const { return m_clip->number; }

const QByteArray &Sound::data() const { return m_clip->wav; }

void Sound::setPlayObserver(PlayObserver observer) { playObserver() = std::move(observer); }

void Sound::prepare() {
    if (!playObserver())
        AudioDevice::instance().prepare();
}

// Unlike prepare and Play, this reaches the device even while an observer is set.
void Sound::closeAudio() { AudioDevice::instance().shutdown(); }

void Sound::Play() {
    if (playObserver()) {
        playObserver()(*this);
        return;
    }
    // Sharing the clip, not this Sound, lets playback outlast the Sound.
    AudioDevice::instance().play(m_clip);
}
