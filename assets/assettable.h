// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assetlist.h"

#include <array>

enum class Suit { Hearts, Spades, Diamonds, Clubs };
enum class BackDesign { Lattice, Rosette, Scales };
enum class PictureKind { Face, Back, Splash, Maker };
enum class SoundKind { Flick, GlassCrash, Chime };

constexpr int aceRank = 1;
constexpr int jackRank = 11;
constexpr int queenRank = 12;
constexpr int kingRank = 13;

// What to draw for a picture; the last column of a picture row.
struct Drawing {
    PictureKind kind;
    Suit suit = Suit::Hearts;
    int rank = 0;
    BackDesign back = BackDesign::Lattice;
};

constexpr Drawing face(Suit suit, int rank) { return {PictureKind::Face, suit, rank}; }
constexpr Drawing cardBack(BackDesign design) { return {PictureKind::Back, Suit::Hearts, 0, design}; }
constexpr Drawing splashArt() { return {PictureKind::Splash}; }
constexpr Drawing makerArt() { return {PictureKind::Maker}; }

struct PictureEntry {
    int number;
    const char *name;
    PictureKind kind;
    Suit suit;
    int rank;
    BackDesign back;
};

struct SoundEntry {
    int number;
    const char *name;
    SoundKind kind;
};

constexpr PictureEntry pictureEntry(int number, const char *name, Drawing drawing) {
    return {number, name, drawing.kind, drawing.suit, drawing.rank, drawing.back};
}

#define QUILLMERE_PICTURE_ENTRY(number, name, drawing) pictureEntry(number, #name, drawing),
constexpr std::array pictureTable{QUILLMERE_PICTURES(QUILLMERE_PICTURE_ENTRY)};
#undef QUILLMERE_PICTURE_ENTRY

#define QUILLMERE_SOUND_ENTRY(number, name, kind) SoundEntry{number, #name, kind},
constexpr std::array soundTable{QUILLMERE_SOUNDS(QUILLMERE_SOUND_ENTRY)};
#undef QUILLMERE_SOUND_ENTRY

// The program finds a resource by its number alone, so two rows of one number would hand out
// the wrong picture; rising order rules that out and keeps the list easy to read.
template <typename Table> constexpr bool risingFrom(const Table &table, int first) {
    int previous = first - 1;
    for (const auto &entry : table) {
        if (entry.number <= previous)
            return false;
        previous = entry.number;
    }
    return true;
}

static_assert(risingFrom(pictureTable, 168));
static_assert(risingFrom(soundTable, 168));
