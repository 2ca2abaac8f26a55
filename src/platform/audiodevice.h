// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct Mix_Chunk;
struct SoundLibrary;

/// One sound's data as the audio device plays it: the WAV file, decoded on its first play.
class AudioClip {
public:
    AudioClip(QByteArray data, int resourceNumber) : wav(std::move(data)), number(resourceNumber) {}
    ~AudioClip();
    AudioClip(const AudioClip &) = delete;
    AudioClip &operator=(const AudioClip &) = delete;

    const QByteArray wav;
    const int number;

private:
    friend class AudioDevice;
    Mix_Chunk *m_chunk = nullptr;
    bool m_undecodable = false;
};

/// The audio device, held only while sounds play: the first play opens it, and it is released
/// once nothing has sounded for a while, or at once when it stops working (its sound server went
/// away), so a silent program has no audio thread and no stream in the sound server. Opening,
/// playing and releasing happen on a thread of their own, which ends with the release; the
/// caller of `play` never waits for the device or its driver.
class AudioDevice {
public:
    static AudioDevice &instance();

    /// Plays `clip` as soon as the device is open; overlapping plays mix.
    void play(std::shared_ptr<AudioClip> clip);
    /// Loads the sound libraries in the background, so that the first play does not wait for them.
    void prepare();
    /// Stops every sound, releases the device and lets the sound thread end. Waits for the thread
    /// `shutdownWait` at most: one held up in its driver (a sound server that does not answer) is
    /// left to end with the process.
    void shutdown();

    /// The sound thread's name, as the system lists it.
    static const char *const threadName;
    static constexpr std::chrono::milliseconds shutdownWait{200};
    /// A device that could not be opened is tried again at a sound this long afterwards at the
    /// soonest; the sounds in between are not played.
    static constexpr std::chrono::milliseconds retryAfter{1000};

    /// Whether the device is open now.
    bool isOpen() const { return m_open; }
    /// Whether the sound thread has ended: the device is released and nothing is asked for.
    bool isIdle();
    /// How long the device stays open after the last sound has finished.
    std::chrono::milliseconds releaseAfter() const { return m_releaseAfter; }
    void setReleaseAfter(std::chrono::milliseconds quiet);

private:
    AudioDevice() = default;
    using Clock = std::chrono::steady_clock;

    void startThread();
    void run();
    void serve(std::unique_lock<std::mutex> &lock);
    void playBatch(const std::vector<std::shared_ptr<AudioClip>> &batch, std::chrono::milliseconds quiet);
    bool openDevice();
    bool deviceFailed() const;
    void releaseIfDone();
    void closeDevice();
    void freeChunk(Mix_Chunk *chunk);
    void freeParkedChunks();
    friend class AudioClip;

    // Guards the requests and the thread's state.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_ended;
    std::vector<std::shared_ptr<AudioClip>> m_requests;
    std::thread m_thread;
    bool m_threadRunning = false;
    bool m_stopping = false;
    bool m_noLibrary = false;
    Clock::time_point m_lastAsked;
    std::chrono::milliseconds m_releaseAfter{1000};
    // Sounds let go of while the sound thread was in the libraries, freed by it later.
    std::vector<Mix_Chunk *> m_parkedChunks;

    // Held around every call into the libraries, which the sound thread and a dying clip make.
    std::mutex m_libraryMutex;
    const SoundLibrary *m_library = nullptr;
    std::atomic<bool> m_open = false;
    // Sound thread only: when the sounds played so far end and the quiet after them is over, when
    // to look next whether the device can be released, when a device that could not be opened
    // may be tried again, and whether the device's state can be asked for at all.
    Clock::time_point m_quietAt;
    Clock::time_point m_releaseAt;
    Clock::time_point m_retryAt;
    bool m_watchable = false;
};
