// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

struct Mix_Chunk;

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

    int number() const { return m_number; }
    const QByteArray &data() const { return m_wav; }

    void Play();

    /// Replaces playback for tests: while set, `Play` calls it and touches no audio device.
    using PlayObserver = std::function<void(const Sound &)>;
    static void setPlayObserver(PlayObserver observer);

    /// Stops every sound and releases the audio device; called once as the program ends.
    static void closeAudio();

private:
    QByteArray m_wav;
    int m_number;
    Mix_Chunk *m_chunk = nullptr;
    bool m_decodeFailed = false;
};
