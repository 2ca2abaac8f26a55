// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/picture.h"
#include "platform/sound.h"

class Canvas;

// The program's pictures and sounds, one accessor for each. An accessor loads its resource on
// its first call and hands out the same object for the rest of the run; a load that yields
// nothing is not kept and is tried again at the next call. Each raises NilObjectException
// when the application has no resources at all.

/// The first card back; loaded with Transparent set to 1. Raises NilObjectException when it
/// cannot be loaded.
PictureRef back();
PictureRef h10();
PictureRef h2();
PictureRef h3();
PictureRef h4();
PictureRef h5();
PictureRef h6();
PictureRef h7();
PictureRef h8();
PictureRef h9();
PictureRef HE();
PictureRef Hj();
PictureRef Hk();
PictureRef HQ();
PictureRef S10();
PictureRef S2();
PictureRef S3();
PictureRef S4();
PictureRef S5();
PictureRef S6();
PictureRef S7();
PictureRef S8();
PictureRef S9();
PictureRef SE();
PictureRef SJ();
PictureRef SK();
PictureRef SQ();
PictureRef r10();
PictureRef r2();
PictureRef r3();
PictureRef r4();
PictureRef r5();
PictureRef r6();
PictureRef r7();
PictureRef r8();
PictureRef r9();
PictureRef RE();
PictureRef rj();
PictureRef RK();
PictureRef RQ();
PictureRef k10();
PictureRef k2();
PictureRef k3();
PictureRef k4();
PictureRef k5();
PictureRef k6();
PictureRef k7();
PictureRef k8();
PictureRef k9();
PictureRef KE();
PictureRef kj();
PictureRef KK();
PictureRef Kq();
PictureRef splash();
PictureRef vurorodadov();
PictureRef card2();
PictureRef card3();

SoundRef s1();
SoundRef breakwindow();
SoundRef c2();

/// The card face table: shows the face of card number `card` on `place` when `card` is 1..52
/// (1..13 hearts, 14..26 spades, 27..39 diamonds, 40..52 clubs, each from the 2 to the ace);
/// leaves the place untouched for any other number.
void showCardFace(Canvas *place, int card);

/// Whether a card back index names one of the three card backs.
bool isCardBackIndex(int index);
/// The card back index: shows back 0 `back`, 1 `card2` or 2 `card3` on `place`; leaves the
/// place untouched for any other index.
void showCardBack(Canvas *place, int cardBackIndex);
