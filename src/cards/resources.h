// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "assetlist.h"

#include "platform/nilobjectexception.h"
#include "platform/picture.h"
#include "platform/sound.h"

#include <memory>
#include <string>

class Canvas;

// The program's pictures and sounds, one accessor for each. An accessor loads its resource on
// its first call and hands out the same object for the rest of the run; a load that yields
// nothing is not kept and is tried again at the next call. Each raises NilObjectException
// when the application has no resources at all.

// One accessor for each row of assetlist.h, named as the row: h10(), h2(), ... Kq(), back(),
// splash(), vurorodadov(), card2(), card3(), and the sounds s1(), breakwindow(), c2(). `back`, the
// first card back, is loaded with Transparent set to 1 and raises NilObjectException when it
// cannot be loaded.
#define QUILLMERE_DECLARE_PICTURE(number, name, drawing) PictureRef name();
QUILLMERE_PICTURES(QUILLMERE_DECLARE_PICTURE)
#undef QUILLMERE_DECLARE_PICTURE

#define QUILLMERE_DECLARE_SOUND(number, name, kind) SoundRef name();
QUILLMERE_SOUNDS(QUILLMERE_DECLARE_SOUND)
#undef QUILLMERE_DECLARE_SOUND

/// What an accessor gave, for a caller that uses it at once: a picture or sound whose load
/// yielded nothing raises NilObjectException here, naming the resource.
template <class T> T &present(const std::shared_ptr<T> &resource, const char *name) {
    if (!resource)
        throw NilObjectException(std::string("the resource ") + name + " cannot be loaded");
    return *resource;
}

/// The card face table: shows the face of card number `card` on `place` when `card` is 1..52
/// (1..13 hearts, 14..26 spades, 27..39 diamonds, 40..52 clubs, each from the 2 to the ace);
/// leaves the place untouched for any other number.
void showCardFace(Canvas *place, int card);

/// Whether a card back index names one of the three card backs.
bool isCardBackIndex(int index);
/// The card back index: shows back 0 `back`, 1 `card2` or 2 `card3` on `place`; leaves the
/// place untouched for any other index.
void showCardBack(Canvas *place, int cardBackIndex);
