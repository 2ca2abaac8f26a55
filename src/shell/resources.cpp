// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources.h"

#include "platform/canvas.h"
#include "platform/nilobjectexception.h"
#include "platform/resourcefork.h"

#include <QtGlobal>

#include <array>
#include <string_view>

// Outside any namespace, as Qt's macro requires. The pictures and sounds live in a static
// library that nothing else would pull into the link.
static void registerBuiltInResources() { Q_INIT_RESOURCE(quillmere_assets); }

namespace {

ResourceFork &resourceFork() {
    static const bool registered = (registerBuiltInResources(), true);
    Q_UNUSED(registered);
    ResourceFork *fork = ResourceFork::application();
    if (!fork)
        throw NilObjectException("the application has no resources");
    return *fork;
}

// The windows cannot do without the first card back, and it is the one picture drawn with its
// white keyed out.
constexpr std::string_view transparentBack = "back";

// The slot keeps whatever the load gave, so an empty result is loaded again next time.
PictureRef &loadInto(PictureRef &permapic, int number, std::string_view name) {
    if (permapic)
        return permapic;
    permapic = resourceFork().GetPicture(number);
    if (name == transparentBack) {
        if (!permapic)
            throw NilObjectException("the card back picture cannot be loaded");
        permapic->setTransparent(1);
    }
    return permapic;
}

SoundRef &loadInto(SoundRef &snd, int number) {
    if (!snd)
        snd = resourceFork().GetSound(number);
    return snd;
}

} // namespace

#define QUILLMERE_PICTURE(number, name, drawing)                                                             \
    PictureRef name() {                                                                                      \
        static PictureRef permapic;                                                                          \
        return loadInto(permapic, number, #name);                                                            \
    }
QUILLMERE_PICTURES(QUILLMERE_PICTURE)
#undef QUILLMERE_PICTURE

#define QUILLMERE_SOUND(number, name, kind)                                                                  \
    SoundRef name() {                                                                                        \
        static SoundRef snd;                                                                                 \
        return loadInto(snd, number);                                                                        \
    }
QUILLMERE_SOUNDS(QUILLMERE_SOUND)
#undef QUILLMERE_SOUND

namespace {

using PictureAccessor = PictureRef (*)();

// Indexed by card number - 1: hearts, spades, diamonds, clubs, each from the 2 to the ace.
constexpr auto cardFaces = std::to_array<PictureAccessor>({
    h2, h3, h4, h5, h6, h7, h8, h9, h10, Hj, HQ, Hk, HE, S2, S3, S4, S5, S6, S7, S8, S9, S10, SJ, SQ, SK, SE,
    r2, r3, r4, r5, r6, r7, r8, r9, r10, rj, RQ, RK, RE, k2, k3, k4, k5, k6, k7, k8, k9, k10, kj, Kq, KK, KE,
});
static_assert(cardFaces.size() == 52);

constexpr auto cardBacks = std::to_array<PictureAccessor>({back, card2, card3});
static_assert(cardBacks.size() == 3);

} // namespace

void showCardFace(Canvas *place, int card) {
    if (card >= 1 && card <= int(cardFaces.size()))
        place->setBackdrop(cardFaces[card - 1]());
}

bool isCardBackIndex(int index) { return index >= 0 && index < int(cardBacks.size()); }

void showCardBack(Canvas *place, int cardBackIndex) {
    if (isCardBackIndex(cardBackIndex))
        place->setBackdrop(cardBacks[cardBackIndex]());
}
