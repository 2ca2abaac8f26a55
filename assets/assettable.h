// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

enum class Suit { Hearts, Spades, Diamonds, Clubs };
enum class BackDesign { Lattice, Rosette, Scales };
enum class PictureKind { Face, Back, Splash, Maker };
enum class SoundKind { Flick, GlassCrash, Chime };

constexpr int aceRank = 1;
constexpr int jackRank = 11;
constexpr int queenRank = 12;
constexpr int kingRank = 13;

struct PictureEntry {
    int number;
    const char *name;
    PictureKind kind;
    Suit suit = Suit::Hearts;
    int rank = 0;
    BackDesign back = BackDesign::Lattice;
};

struct SoundEntry {
    int number;
    const char *name;
    SoundKind kind;
};

constexpr PictureEntry face(int number, const char *name, Suit suit, int rank) {
    return {number, name, PictureKind::Face, suit, rank};
}

constexpr PictureEntry back(int number, const char *name, BackDesign design) {
    return {number, name, PictureKind::Back, Suit::Hearts, 0, design};
}

// The program addresses pictures by number only, so the order here is the contract:
// each suit runs 10, 2..9, ace, jack, king, queen.
constexpr std::array pictureTable{
    face(168, "h10", Suit::Hearts, 10),
    face(169, "h2", Suit::Hearts, 2),
    face(170, "h3", Suit::Hearts, 3),
    face(171, "h4", Suit::Hearts, 4),
    face(172, "h5", Suit::Hearts, 5),
    face(173, "h6", Suit::Hearts, 6),
    face(174, "h7", Suit::Hearts, 7),
    face(175, "h8", Suit::Hearts, 8),
    face(176, "h9", Suit::Hearts, 9),
    face(177, "HE", Suit::Hearts, aceRank),
    face(178, "Hj", Suit::Hearts, jackRank),
    face(179, "Hk", Suit::Hearts, kingRank),
    face(180, "HQ", Suit::Hearts, queenRank),

    face(181, "S10", Suit::Spades, 10),
    face(182, "S2", Suit::Spades, 2),
    face(183, "S3", Suit::Spades, 3),
    face(184, "S4", Suit::Spades, 4),
    face(185, "S5", Suit::Spades, 5),
    face(186, "S6", Suit::Spades, 6),
    face(187, "S7", Suit::Spades, 7),
    face(188, "S8", Suit::Spades, 8),
    face(189, "S9", Suit::Spades, 9),
    face(190, "SE", Suit::Spades, aceRank),
    face(191, "SJ", Suit::Spades, jackRank),
    face(192, "SK", Suit::Spades, kingRank),
    face(193, "SQ", Suit::Spades, queenRank),

    back(194, "back", BackDesign::Lattice),

    face(195, "r10", Suit::Diamonds, 10),
    face(196, "r2", Suit::Diamonds, 2),
    face(197, "r3", Suit::Diamonds, 3),
    face(198, "r4", Suit::Diamonds, 4),
    face(199, "r5", Suit::Diamonds, 5),
    face(200, "r6", Suit::Diamonds, 6),
    face(201, "r7", Suit::Diamonds, 7),
    face(202, "r8", Suit::Diamonds, 8),
    face(203, "r9", Suit::Diamonds, 9),
    face(204, "RE", Suit::Diamonds, aceRank),
    face(205, "rj", Suit::Diamonds, jackRank),
    face(206, "RK", Suit::Diamonds, kingRank),
    face(207, "RQ", Suit::Diamonds, queenRank),

    face(208, "k10", Suit::Clubs, 10),
    face(209, "k2", Suit::Clubs, 2),
    face(210, "k3", Suit::Clubs, 3),
    face(211, "k4", Suit::Clubs, 4),
    face(212, "k5", Suit::Clubs, 5),
    face(213, "k6", Suit::Clubs, 6),
    face(214, "k7", Suit::Clubs, 7),
    face(215, "k8", Suit::Clubs, 8),
    face(216, "k9", Suit::Clubs, 9),
    face(217, "KE", Suit::Clubs, aceRank),
    face(218, "kj", Suit::Clubs, jackRank),
    face(219, "KK", Suit::Clubs, kingRank),
    face(220, "Kq", Suit::Clubs, queenRank),

    PictureEntry{221, "splash", PictureKind::Splash},
    PictureEntry{222, "vurorodadov", PictureKind::Maker},
    back(223, "card2", BackDesign::Rosette),
    back(224, "card3", BackDesign::Scales),
};

constexpr std::array soundTable{
    SoundEntry{168, "s1", SoundKind::Flick},
    SoundEntry{169, "breakwindow", SoundKind::GlassCrash},
    SoundEntry{170, "c2", SoundKind::Chime},
};

template <typename Table> constexpr bool numberedFrom(const Table &table, int first) {
    for (const auto &entry : table) {
        if (entry.number != first++)
            return false;
    }
    return true;
}

static_assert(pictureTable.size() == 224 - 168 + 1);
static_assert(numberedFrom(pictureTable, 168));
static_assert(soundTable.size() == 3);
static_assert(numberedFrom(soundTable, 168));
