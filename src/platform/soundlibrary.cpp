// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "soundlibrary.h"

#include <QLibrary>

namespace {

// libasound reports each failure through its default handler on the terminal (eight lines for
// a missing card); the program says in one line of its own that there is no sound.
using AlsaErrorHandler = void (*)(const char *file, int line, const char *function, int err, const char *fmt,
                                  ...);
void ignoreAlsaError(const char *, int, const char *, int, const char *, ...) {}

void ignoreSdlLog(void *, int, SDL_LogPriority, const char *) {}

template <class Function> bool resolve(QLibrary &library, const char *symbol, Function &function) {
    function = reinterpret_cast<Function>(library.resolve(symbol));
    return function != nullptr;
}

struct Loaded {
    SoundLibrary functions{};
    QString error;
};

Loaded loadLibraries() {
    Loaded loaded;
    // The run-time names of the libraries, as the packages install them.
    QLibrary sdl(QStringLiteral("SDL2-2.0"), 0);
    QLibrary mixer(QStringLiteral("SDL2_mixer-2.0"), 0);
    for (QLibrary *library : {&sdl, &mixer}) {
        if (!library->load()) {
            loaded.error = library->errorString();
            return loaded;
        }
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
        resolve(mixer, "Mix_OpenAudioDevice", f.openAudioDevice) &&
        resolve(mixer, "Mix_CloseAudio", f.closeAudio) &&
        resolve(mixer, "Mix_AllocateChannels", f.allocateChannels) &&
        resolve(mixer, "Mix_LoadWAV_RW", f.loadWavRw) && resolve(mixer, "Mix_FreeChunk", f.freeChunk) &&
        resolve(mixer, "Mix_PlayChannelTimed", f.playChannelTimed) &&
        resolve(mixer, "Mix_HaltChannel", f.haltChannel) && resolve(mixer, "Mix_Playing", f.playing);
    if (!complete) {
        loaded.error = mixer.errorString();
        loaded.functions = {};
        return loaded;
    }

    // SDL would otherwise install its own SIGINT/SIGTERM handlers, and Ctrl+C or a plain kill
    // would no longer end the program.
    setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    setLogOutput(ignoreSdlLog, nullptr);
    // SDL's ALSA driver shares the one libasound of the process, so its handler is this one too.
    QLibrary alsa(QStringLiteral("asound"), 2);
    int (*setAlsaHandler)(AlsaErrorHandler) = nullptr;
    if (alsa.load() && resolve(alsa, "snd_lib_error_set_handler", setAlsaHandler))
        setAlsaHandler(ignoreAlsaError);
    return loaded;
}

} // namespace

// The libraries stay loaded for the rest of the run: a QLibrary that goes out of scope does not
// unload them.
const SoundLibrary *SoundLibrary::load(QString *error) {
    static const Loaded loaded = loadLibraries();
    if (!loaded.functions.playing) {
        *error = loaded.error;
        return nullptr;
    }
    return &loaded.functions;
}
