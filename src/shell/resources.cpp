// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources.h"

#include "platform/canvas.h"
#include "platform/nilobjectexception.h"
#include "platform/resourcefork.h"

#include <QtGlobal>

#include <array>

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

// The slot keeps whatever the load gave, so an empty result is loaded again next time.
PictureRef &loadInto(PictureRef &permapic, int number) {
    if (!permapic)
        permapic = resourceFork().GetPicture(number);
    return permapic;
}

SoundRef &loadInto(SoundRef &snd, int number) {
    if (!snd)
        snd = resourceFork().GetSound(number);
    return snd;
}

} // namespace

#define QUILLMERE_PICTURE(name, number)                                                                      \
    PictureRef name() {                                                                                      \
        static PictureRef permapic;                                                                          \
        return loadInto(permapic, number);                                                                   \
    }

#define QUILLMERE_SOUND(name, number)                                                                        \
    SoundRef name() {                                                                                        \
        static SoundRef snd;                                                                                 \
        return loadInto(snd, number);                                                                        \
    }

// Pictures and sounds are numbered separately, both from 168.
QUILLMERE_PICTURE(h10, 168)
QUILLMERE_PICTURE(h2, 169)
QUILLMERE_PICTURE(h3, 170)
QUILLMERE_PICTURE(h4, 171)
QUILLMERE_PICTURE(h5, 172)
QUILLMERE_PICTURE(h6, 173)
QUILLMERE_PICTURE(h7, 174)
QUILLMERE_PICTURE(h8, 175)
QUILLMERE_PICTURE(h9, 176)
QUILLMERE_PICTURE(HE, 177)
QUILLMERE_PICTURE(Hj, 178)
QUILLMERE_PICTURE(Hk, 179)
QUILLMERE_PICTURE(HQ, 180)
QUILLMERE_PICTURE(S10, 181)
QUILLMERE_PICTURE(S2, 182)
QUILLMERE_PICTURE(S3, 183)
QUILLMERE_PICTURE(S4, 184)
QUILLMERE_PICTURE(S5, 185)
QUILLMERE_PICTURE(S6, 186)
QUILLMERE_PICTURE(S7, 187)
QUILLMERE_PICTURE(S8, 188)
QUILLMERE_PICTURE(S9, 189)
QUILLMERE_PICTURE(SE, 190)
QUILLMERE_PICTURE(SJ, 191)
QUILLMERE_PICTURE(SK, 192)
QUILLMERE_PICTURE(SQ, 193)
QUILLMERE_PICTURE(r10, 195)
QUILLMERE_PICTURE(r2, 196)
QUILLMERE_PICTURE(r3, 197)
QUILLMERE_PICTURE(r4, 198)
QUILLMERE_PICTURE(r5, 199)
QUILLMERE_PICTURE(r6, 200)
QUILLMERE_PICTURE(r7, 201)
QUILLMERE_PICTURE(r8, 202)
QUILLMERE_PICTURE(r9, 203)
QUILLMERE_PICTURE(RE, 204)
QUILLMERE_PICTURE(rj, 205)
QUILLMERE_PICTURE(RK, 206)
QUILLMERE_PICTURE(RQ, 207)
QUILLMERE_PICTURE(k10, 208)
QUILLMERE_PICTURE(k2, 209)
QUILLMERE_PICTURE(k3, 210)
QUILLMERE_PICTURE(k4, 211)
QUILLMERE_PICTURE(k5, 212)
QUILLMERE_PICTURE(k6, 213)
QUILLMERE_PICTURE(k7, 214)
QUILLMERE_PICTURE(k8, 215)
QUILLMERE_PICTURE(k9, 216)
QUILLMERE_PICTURE(KE, 217)
QUILLMERE_PICTURE(kj, 218)
QUILLMERE_PICTURE(KK, 219)
QUILLMERE_PICTURE(Kq, 220)
QUILLMERE_PICTURE(splash, 221)
QUILLMERE_PICTURE(vurorodadov, 222)
QUILLMERE_PICTURE(card2, 223)
QUILLMERE_PICTURE(card3, 224)

QUILLMERE_SOUND(s1, 168)
QUILLMERE_SOUND(breakwindow, 169)
QUILLMERE_SOUND(c2, 170)

PictureRef back() {
    static PictureRef permapic;
    if (permapic)
        return permapic;
    if (!loadInto(permapic, 194))
        throw NilObjectException("the card back picture cannot be loaded");
    permapic->setTransparent(1);
    return permapic;
}

namespace {

using PictureAccessor = PictureRef (*)();

// Indexed by card number - 1: hearts, spades, diamonds, clubs, each from the 2 to the ace.
constexpr std::array<PictureAccessor, 52> cardFaces = {
    h2, h3, h4, h5, h6, h7, h8, h9, h10, Hj, HQ, Hk, HE, S2, S3, S4, S5, S6, S7, S8, S9, S10, SJ, SQ, SK, SE,
    r2, r3, r4, r5, r6, r7, r8, r9, r10, rj, RQ, RK, RE, k2, k3, k4, k5, k6, k7, k8, k9, k10, kj, Kq, KK, KE,
};
static_assert(cardFaces.size() == 52);

constexpr std::array<PictureAccessor, 3> cardBacks = {back, card2, card3};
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
