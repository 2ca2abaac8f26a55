// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every picture and sound of the program, one row each: its resource number, the name of its
// accessor, and what the generator draws or synthesises for it (that column is read by the
// generator alone, see assettable.h). Pictures and sounds are numbered separately, each from 168
// in rising order; within a suit the faces run 10, 2..9, ace, jack, king, queen.
//
// The generator expands these lists into its tables and the program into its accessors, and the
// build reads the numbers from this file, so a row added or renumbered here reaches all three.
// Keep each row on a line of its own, starting with PICTURE( or SOUND(, for the build to find it.

// clang-format off
#define QUILLMERE_PICTURES(PICTURE) \
    PICTURE(168, h10, face(Suit::Hearts, 10))          \
    PICTURE(169, h2, face(Suit::Hearts, 2))            \
    PICTURE(170, h3, face(Suit::Hearts, 3))            \
    PICTURE(171, h4, face(Suit::Hearts, 4))            \
    PICTURE(172, h5, face(Suit::Hearts, 5))            \
    PICTURE(173, h6, face(Suit::Hearts, 6))            \
    PICTURE(174, h7, face(Suit::Hearts, 7))            \
    PICTURE(175, h8, face(Suit::Hearts, 8))            \
    PICTURE(176, h9, face(Suit::Hearts, 9))            \
    PICTURE(177, HE, face(Suit::Hearts, aceRank))      \
    PICTURE(178, Hj, face(Suit::Hearts, jackRank))     \
    PICTURE(179, Hk, face(Suit::Hearts, kingRank))     \
    PICTURE(180, HQ, face(Suit::Hearts, queenRank))    \
    PICTURE(181, S10, face(Suit::Spades, 10))          \
    PICTURE(182, S2, face(Suit::Spades, 2))            \
    PICTURE(183, S3, face(Suit::Spades, 3))            \
    PICTURE(184, S4, face(Suit::Spades, 4))            \
    PICTURE(185, S5, face(Suit::Spades, 5))            \
    PICTURE(186, S6, face(Suit::Spades, 6))            \
    PICTURE(187, S7, face(Suit::Spades, 7))            \
    PICTURE(188, S8, face(Suit::Spades, 8))            \
    PICTURE(189, S9, face(Suit::Spades, 9))            \
    PICTURE(190, SE, face(Suit::Spades, aceRank))      \
    PICTURE(191, SJ, face(Suit::Spades, jackRank))     \
    PICTURE(192, SK, face(Suit::Spades, kingRank))     \
    PICTURE(193, SQ, face(Suit::Spades, queenRank))    \
    PICTURE(194, back, cardBack(BackDesign::Lattice))  \
    PICTURE(195, r10, face(Suit::Diamonds, 10))        \
    PICTURE(196, r2, face(Suit::Diamonds, 2))          \
    PICTURE(197, r3, face(Suit::Diamonds, 3))          \
    PICTURE(198, r4, face(Suit::Diamonds, 4))          \
    PICTURE(199, r5, face(Suit::Diamonds, 5))          \
    PICTURE(200, r6, face(Suit::Diamonds, 6))          \
    PICTURE(201, r7, face(Suit::Diamonds, 7))          \
    PICTURE(202, r8, face(Suit::Diamonds, 8))          \
    PICTURE(203, r9, face(Suit::Diamonds, 9))          \
    PICTURE(204, RE, face(Suit::Diamonds, aceRank))    \
    PICTURE(205, rj, face(Suit::Diamonds, jackRank))   \
    PICTURE(206, RK, face(Suit::Diamonds, kingRank))   \
    PICTURE(207, RQ, face(Suit::Diamonds, queenRank))  \
    PICTURE(208, k10, face(Suit::Clubs, 10))           \
    PICTURE(209, k2, face(Suit::Clubs, 2))             \
    PICTURE(210, k3, face(Suit::Clubs, 3))             \
    PICTURE(211, k4, face(Suit::Clubs, 4))             \
    PICTURE(212, k5, face(Suit::Clubs, 5))             \
    PICTURE(213, k6, face(Suit::Clubs, 6))             \
    PICTURE(214, k7, face(Suit::Clubs, 7))             \
    PICTURE(215, k8, face(Suit::Clubs, 8))             \
    PICTURE(216, k9, face(Suit::Clubs, 9))             \
    PICTURE(217, KE, face(Suit::Clubs, aceRank))       \
    PICTURE(218, kj, face(Suit::Clubs, jackRank))      \
    PICTURE(219, KK, face(Suit::Clubs, kingRank))      \
    PICTURE(220, Kq, face(Suit::Clubs, queenRank))     \
    PICTURE(221, splash, splashArt())                  \
    PICTURE(222, vurorodadov, makerArt())              \
    PICTURE(223, card2, cardBack(BackDesign::Rosette)) \
    PICTURE(224, card3, cardBack(BackDesign::Scales))

#define QUILLMERE_SOUNDS(SOUND) \
    SOUND(168, s1, SoundKind::Flick)               \
    SOUND(169, breakwindow, SoundKind::GlassCrash) \
    SOUND(170, c2, SoundKind::Chime)
// clang-format on

// The pictures' design sizes, in the program's pixels: the generator draws each picture at its
// size (and at each larger scale), and the windows size the canvases that show it to match.
inline constexpr int cardWidth = 60;
inline constexpr int cardHeight = 80;
inline constexpr int splashWidth = 593;
inline constexpr int splashHeight = 220;
inline constexpr int makerWidth = 600;
inline constexpr int makerHeight = 136;
