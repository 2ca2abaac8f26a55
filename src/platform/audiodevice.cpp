// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "audiodevice.h"

#include "diagnostics.h"
#include "soundlibrary.h"

#include <QCoreApplication>

#include <pthread.h>

#include <algorithm>

namespace {

// The one format the mixer runs in, whatever the device offers: SDL converts, so a sound decoded
// once stays right from one opening of the device to the next.
constexpr int sampleRate = 44100;
constexpr int channels = 2;
constexpr int bytesPerFrame = channels * 2;
// A small buffer keeps the deal's click in step with the card it belongs to.
constexpr int bufferFrames = 512;
// Enough channels for a whole deal's clicks to overlap with a chime.
constexpr int mixChannels = 16;
// How often an open device is looked at: a sound may still be heard a little past its length
// (the device's own latency), and a device that SDL has stopped goes within this.
constexpr std::chrono::milliseconds recheck{100};
// Sounds that have not finished this long after their time are stuck in a device that no longer
// plays and that SDL has not stopped (a sound server that froze): the device is released all the
// same, and the next sound opens a new one.
constexpr std::chrono::seconds stuck{2};
// The mixer's device is the first that SDL opens after its audio subsystem starts, and SDL
// numbers that one 2 (1 is kept for its own older interface); SDL has no call that names it.
constexpr SDL_AudioDeviceID mixerDevice = 2;

// Said from the GUI thread, in order with the rest of the program's output.
void say(const QString &line) {
    const auto warn = [line] { qCWarning(lcQuillmere, "%s", qPrintable(line)); };
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, warn, Qt::QueuedConnection);
    else
        warn();
}

// Once for the run: without a device every sound would say it again.
void sayNoSound(const QString &reason) {
    static std::atomic<bool> said = false;
    if (!said.exchange(true))
        say(QStringLiteral("no sound: %1").arg(reason));
}

} // namespace

const char *const AudioDevice::threadName = "quillmere-sound";

AudioClip::~AudioClip() {
    if (m_chunk)
        AudioDevice::instance().freeChunk(m_chunk);
}

AudioDevice &AudioDevice::instance() {
    // Never destroyed: sounds that live to the end of the run free their data through it, and a
    // sound thread still running at exit must find it.
    static AudioDevice *const device = new AudioDevice;
    return *device;
}

void AudioDevice::play(std::shared_ptr<AudioClip> clip) {
    std::lock_guard lock(m_mutex);
    if (m_noLibrary || m_stopping)
        return;
    m_lastAsked = Clock::now();
    m_requests.push_back(std::move(clip));
    startThread();
    m_wake.notify_one();
}

void AudioDevice::prepare() {
    std::lock_guard lock(m_mutex);
    if (!m_noLibrary && !m_stopping)
        startThread();
}

void AudioDevice::setReleaseAfter(std::chrono::milliseconds quiet) {
    std::lock_guard lock(m_mutex);
    m_releaseAfter = quiet;
}

bool AudioDevice::isIdle() {
    std::lock_guard lock(m_mutex);
    return !m_threadRunning;
}

void AudioDevice::shutdown() {
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_wake.notify_one();
    if (!m_ended.wait_for(lock, shutdownWait, [this] { return !m_threadRunning; })) {
        // The thread is in its driver, which may never return; it touches nothing but this
        // object, which is never destroyed, and the process ends without it. It stays stopping.
        if (m_thread.joinable())
            m_thread.detach();
        return;
    }
    lock.unlock();
    if (m_thread.joinable())
        m_thread.join();
    lock.lock();
    m_stopping = false;
}

// With m_mutex held. A thread that has ended no longer needs the mutex, so the join is quick.
void AudioDevice::startThread() {
    if (m_threadRunning)
        return;
    if (m_thread.joinable())
        m_thread.join();
    m_threadRunning = true;
    m_thread = std::thread(&AudioDevice::run, this);
}

void AudioDevice::run() {
    pthread_setname_np(pthread_self(), threadName);
    QString error;
    const SoundLibrary *library = SoundLibrary::load(&error);
    {
        std::lock_guard calls(m_libraryMutex);
        m_library = library;
    }
    std::unique_lock lock(m_mutex);
    if (!library) {
        // For the rest of the run: no sound asks for the libraries or a thread again.
        m_noLibrary = true;
        sayNoSound(error);
    }
    bool serving = library != nullptr;
    while (serving) {
        serve(lock);
        lock.unlock();
        {
            std::lock_guard calls(m_libraryMutex);
            if (m_open)
                closeDevice();
            freeParkedChunks();
            // SDL keeps an error message for each thread that it did not start itself, until told.
            library->tlsCleanup();
        }
        lock.lock();
        // A sound asked for while the thread was on its way out is still this thread's.
        serving = !m_stopping && !m_requests.empty();
    }
    m_requests.clear();
    m_threadRunning = false;
    m_ended.notify_all();
}

// Plays what is asked for until the device is released and nothing more comes, or until the
// program ends; with m_mutex held through `lock`.
void AudioDevice::serve(std::unique_lock<std::mutex> &lock) {
    const auto asked = [this] { return m_stopping || !m_requests.empty(); };
    while (!m_stopping) {
        const Clock::time_point now = Clock::now();
        // What is asked for while no device can be had would only sound late.
        if (!m_open && now < m_retryAt)
            m_requests.clear();
        if (m_requests.empty()) {
            if (m_open) {
                if (!m_wake.wait_until(lock, std::min(m_releaseAt, now + recheck), asked)) {
                    lock.unlock();
                    releaseIfDone();
                    lock.lock();
                }
                continue;
            }
            // Sounds that keep coming without a device share this one thread, which ends once
            // they have stopped for as long as an open device would stay.
            const Clock::time_point until = std::max(m_retryAt, m_lastAsked + m_releaseAfter);
            if (now >= until)
                break;
            m_wake.wait_until(lock, until, asked);
            continue;
        }
        std::vector<std::shared_ptr<AudioClip>> batch;
        batch.swap(m_requests);
        const std::chrono::milliseconds quiet = m_releaseAfter;
        lock.unlock();
        playBatch(batch, quiet);
        batch.clear();
        lock.lock();
    }
}

void AudioDevice::playBatch(const std::vector<std::shared_ptr<AudioClip>> &batch,
                            std::chrono::milliseconds quiet) {
    std::lock_guard calls(m_libraryMutex);
    freeParkedChunks();
    if (m_open && deviceFailed())
        closeDevice();
    if (!m_open && !openDevice()) {
        m_retryAt = Clock::now() + retryAfter;
        return;
    }
    for (const std::shared_ptr<AudioClip> &clip : batch) {
        if (clip->m_undecodable)
            continue;
        if (!clip->m_chunk) {
            SDL_RWops *data = m_library->rwFromConstMem(clip->wav.constData(), int(clip->wav.size()));
            clip->m_chunk = m_library->loadWavRw(data, 1);
            if (!clip->m_chunk) {
                clip->m_undecodable = true;
                say(QStringLiteral("sound %1 cannot be played: %2")
                        .arg(clip->number)
                        .arg(QString::fromUtf8(m_library->getError())));
                continue;
            }
        }
        m_library->playChannelTimed(-1, clip->m_chunk, 0, -1);
        const std::chrono::microseconds length(qint64(clip->m_chunk->alen) * 1000000 /
                                               (sampleRate * bytesPerFrame));
        m_quietAt = std::max(m_quietAt, Clock::now() + length + quiet);
        m_releaseAt = m_quietAt;
    }
}

// The device and SDL's audio subsystem come and go together: SDL's drivers keep threads of their
// own (ALSA's hot-plug watch, PulseAudio's main loop) for as long as the subsystem is up, and a
// fresh start finds a sound server that was restarted or has appeared since.
bool AudioDevice::openDevice() {
    if (m_library->initSubSystem(SDL_INIT_AUDIO) != 0) {
        sayNoSound(QString::fromUtf8(m_library->getError()));
        return false;
    }
    if (m_library->openAudioDevice(sampleRate, AUDIO_S16SYS, channels, bufferFrames, nullptr, 0) != 0) {
        sayNoSound(QString::fromUtf8(m_library->getError()));
        m_library->quitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    m_library->allocateChannels(mixChannels);
    // Should SDL ever number the device otherwise, it is only released when quiet or stuck.
    m_watchable = m_library->audioDeviceStatus(mixerDevice) == SDL_AUDIO_PLAYING;
    m_open = true;
    m_quietAt = m_releaseAt = Clock::now();
    return true;
}

// With m_libraryMutex held. SDL stops a device whose driver has lost it: a stream the sound
// server ended, a server that went away.
bool AudioDevice::deviceFailed() const {
    return m_watchable && m_library->audioDeviceStatus(mixerDevice) == SDL_AUDIO_STOPPED;
}

void AudioDevice::releaseIfDone() {
    std::lock_guard calls(m_libraryMutex);
    const Clock::time_point now = Clock::now();
    // A failed device goes at once, so the next sound opens a new one.
    if (deviceFailed()) {
        closeDevice();
        return;
    }
    if (now < m_releaseAt)
        return;
    if (m_library->playing(-1) > 0 && now < m_quietAt + stuck) {
        m_releaseAt = now + recheck;
        return;
    }
    closeDevice();
}

// With m_libraryMutex held.
void AudioDevice::closeDevice() {
    m_library->haltChannel(-1);
    m_library->closeAudio();
    m_library->quitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

// Never waits for the sound thread, which may be held up in its driver: a sound let go of
// meanwhile is parked, and the thread frees it the next time it calls the libraries.
void AudioDevice::freeChunk(Mix_Chunk *chunk) {
    std::unique_lock calls(m_libraryMutex, std::try_to_lock);
    if (calls) {
        m_library->freeChunk(chunk);
        return;
    }
    std::lock_guard lock(m_mutex);
    m_parkedChunks.push_back(chunk);
}

// With m_libraryMutex held.
void AudioDevice::freeParkedChunks() {
    std::vector<Mix_Chunk *> parked;
    {
        std::lock_guard lock(m_mutex);
        parked.swap(m_parkedChunks);
    }
    for (Mix_Chunk *chunk : parked)
        m_library->freeChunk(chunk);
}
