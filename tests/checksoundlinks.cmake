# SPDX-FileCopyrightText: 2026 Vennaro
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by the sound-links test: fails when BINARY needs a sound library (SDL, SDL_mixer or one of
# theirs) to start. The program loads them itself once its first window is up.
cmake_minimum_required(VERSION 3.25)

file(GET_RUNTIME_DEPENDENCIES EXECUTABLES ${BINARY}
     RESOLVED_DEPENDENCIES_VAR resolved UNRESOLVED_DEPENDENCIES_VAR unresolved)
if(NOT resolved)
    message(FATAL_ERROR "${BINARY} needs no library at all: not the program")
endif()
set(sound ${resolved} ${unresolved})
list(FILTER sound INCLUDE REGEX "SDL|asound|pulse|jack|fluidsynth|sndfile")
if(sound)
    list(JOIN sound "\n  " text)
    message(FATAL_ERROR "${BINARY} loads sound libraries before it starts:\n  ${text}")
endif()
