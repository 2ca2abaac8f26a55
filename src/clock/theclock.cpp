// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "theclock.h"

#include "cards/resources.h"

#include "platform/canvas.h"
#include "platform/designer.h"
#include "platform/random.h"
#include "platform/system.h"

#include <QPushButton>

#include <array>

namespace {

constexpr int placeCount = 13;
constexpr QSize cardSize(cardWidth, cardHeight);

struct PlaceDesign {
    int index;
    QPoint topLeft;
};

// The hour places in the order they are made. They stand only roughly on a circle.
constexpr auto hourPlaces = std::to_array<PlaceDesign>({
    {11, {285, 14}},
    {5, {285, 415}},
    {2, {511, 206}},
    {8, {80, 206}},
    {0, {368, 39}},
    {1, {452, 98}},
    {3, {452, 304}},
    {4, {368, 375}},
    {6, {201, 375}},
    {7, {120, 304}},
    {9, {120, 98}},
    {10, {192, 39}},
});
constexpr PlaceDesign centrePlace = {12, {285, 206}};
static_assert(hourPlaces.size() + 1 == placeCount);

} // namespace

theclock::theclock() : Window(QStringLiteral("theclock")) {}

theclock *theclock::instance() { return implicitInstance<theclock>(QStringLiteral("theclock")); }

Canvas *theclock::rad(int index) const { return control<Canvas>(QStringLiteral("rad"), index); }

void theclock::onLayout() {
    WindowDesign design;
    design.title = QStringLiteral("Untitled");
    design.width = 755;
    design.height = 528;
    design.frame = 0;
    design.placement = 0;
    applyDesign(design);
}

void theclock::onCreateControls() {
    // The clock keeps the first card back whatever back the user chose.
    const auto addPlace = [this](const PlaceDesign &place) {
        addCanvas(this, QStringLiteral("rad"), place.index, QRect(place.topLeft, cardSize))
            ->setBackdrop(back());
    };
    for (const PlaceDesign &place : hourPlaces)
        addPlace(place);

    addCanvas(this, QStringLiteral("deck"), -1, QRect(QPoint(619, 14), cardSize))->setBackdrop(back());

    auto *deal = addPushButton(this, QStringLiteral("PushButton1"), QRect(625, 138, 80, 20),
                               QStringLiteral("Untitled"));
    connect(deal, &QPushButton::clicked, this, &theclock::PushButton1_Action);

    addPlace(centrePlace);
}

void theclock::PushButton1_Action() {
    Random random;
    for (int k = 0; k < placeCount; ++k) {
        // Four presses deal the whole deck; after them the window starts a fresh deck rather
        // than search one that has no card left.
        if (untakenCount(taget) == 0)
            taget.fill(false);
        const int n = drawUntakenCard(random, taget);
        kort[k] = n;
        taget[n] = true;
        showCardFace(rad(k), n);
        yieldToFramework();
    }
}
