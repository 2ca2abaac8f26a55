// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

class AudioClip;

class Sound;
using SoundRef = std::shared_ptr<Sound>;

/// A loaded sound effect. Plays overlap and mix rather than cut each other off.
class Sound {
public:
    /// `wav` is a complete WAV file; `number` is its resource number, for observers and messages.
    Sound(QByteArray wav, int number);
    ~Sound();
    Sound(const Sound &) = delete;
    Sound &operator=(const Sound &) = delete;

    int number() const;
    const QByteArray &data() const;

    /// Starts the sound and returns at once; the audio device opens for it when it is closed.
    void Play();

    /// Replaces playback for tests: while set, `Play` calls it and touches no audio device.
    using PlayObserver = std::function<void(const Sound &)>;
    static void setPlayObserver(PlayObserver observer);

    /// Loads the sound libraries in the background, so that the first sound is not late; called
    /// once the first window is up. Does nothing while a play observer is set.
    static void prepare();
    /// Stops every sound and releases the audio device, waiting a moment at most for a sound
    /// driver that does not answer; called once as the program ends.
    static void closeAudio();

private:
    std::shared_ptr<AudioClip> m_clip;
};
