// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundlibrary.h"

#include <dlfcn.h>

namespace {

// libasound reports each failure through its default handler on the terminal (eight lines for
// a missing card); the program says in one line of its own that there is no sound.
using AlsaErrorHandler = void (*)(const char *file, int line, const char *function, int err, const char *fmt,
                                  ...);
void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}

void ignoreSdlLog(void *, int, SDL_LogPriority, const char *) {}

QString loaderError() { return QString::fromLocal8Bit(dlerror()); }

// The loader itself, not QLibrary: QLibrary tries several spellings of a name and reports the
// last one's failure ("cannot open shared object file") rather than the real cause, and it
// resolves lazily, so a library missing what another needs would fail only at the first call.
void *loadLibrary(const char *soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

template <class Function> bool resolve(void *library, const char *symbol, Function &function) {
    function = reinterpret_cast<Function>(dlsym(library, symbol));
    return function != nullptr;
}

struct Loaded {
    SoundLibrary functions{};
    QString error;
};

Loaded loadLibraries() {
    Loaded loaded;
    // The run-time names of the libraries, as the packages install them.
    void *const sdl = loadLibrary("libSDL2-2.0.so.0");
    void *const mixer = sdl ? loadLibrary("libSDL2_mixer-2.0.so.0") : nullptr;
    if (!mixer) {
        loaded.error = loaderError();
        return loaded;
    }

    SoundLibrary &f = loaded.functions;
    decltype(&SDL_SetHint) setHint = nullptr;
    decltype(&SDL_LogSetOutputFunction) setLogOutput = nullptr;
    const bool complete =
        resolve(sdl, "SDL_SetHint", setHint) && resolve(sdl, "SDL_LogSetOutputFunction", setLogOutput) &&
        resolve(sdl, "SDL_InitSubSystem", f.initSubSystem) &&
        resolve(sdl, "SDL_QuitSubSystem", f.quitSubSystem) && resolve(sdl, "SDL_WasInit", f.wasInit) &&
        resolve(sdl, "SDL_GetError", f.getError) && resolve(sdl, "SDL_TLSCleanup", f.tlsCleanup) &&
        resolve(sdl, "SDL_RWFromConstMem", f.rwFromConstMem) &&
        resolve(sdl, "SDL_GetAudioDeviceStatus", f.audioDeviceStatus) &&
        resolve(mixer, "Mix_OpenAudioDevice", f.openAudioDevice) &&
        resolve(mixer, "Mix_CloseAudio", f.closeAudio) &&
        resolve(mixer, "Mix_AllocateChannels", f.allocateChannels) &&
        resolve(mixer, "Mix_LoadWAV_RW", f.loadWavRw) && resolve(mixer, "Mix_FreeChunk", f.freeChunk) &&
        resolve(mixer, "Mix_PlayChannelTimed", f.playChannelTimed) &&
        resolve(mixer, "Mix_HaltChannel", f.haltChannel) && resolve(mixer, "Mix_Playing", f.playing);
    if (!complete) {
        loaded.error = loaderError();
        loaded.functions = {};
        return loaded;
    }

    // SDL would otherwise install its own SIGINT/SIGTERM handlers, and Ctrl+C or a plain kill
    // would no longer end the program.
    setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    setLogOutput(ignoreSdlLog, nullptr);
    // SDL's ALSA driver shares the one libasound of the process, so its handler is this one too.
    int (*setAlsaHandler)(AlsaErrorHandler) = nullptr;
    if (void *alsa = loadLibrary("libasound.so.2");
        alsa && resolve(alsa, "snd_lib_error_set_handler", setAlsaHandler))
        setAlsaHandler(ignoreAlsaError);
    return loaded;
}

} // namespace

// The libraries stay loaded for the rest of the run, and so does a failure to load them.
const SoundLibrary *SoundLibrary::load(QString *error) {
    static const Loaded loaded = loadLibraries();
    if (!loaded.functions.playing) {
        *error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}
