// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window1.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "cardplaces.h"
#include "cards/colourliterals.h"
#include "cards/resources.h"

#include "platform/canvas.h"
#include "platform/designer.h"
#include "platform/statictext.h"
#include "platform/system.h"
#include "platform/timer.h"

#include <QPushButton>

namespace {

// Builds the main window and gives it the look chosen in the settings. onLayout applies the fixed
// design, and onCreateControls makes the controls and connects their signals to the handlers.
// Handlers find the controls again by name, so the names given here must match those passed to
// control. onOpen relies on the card canvases being there already, because it repaints each one
// through rad.
const QString instructions = QStringLiteral("Pick a card, dont tell me which. But tell me in which row i can "
                                            "find the card, do it two more times and i "
                                            "will guess what card you are thinking about!");
const QString credits = QStringLiteral("Freeware \u00a9 2007 Vennaro");

} // namespace

Window1::Window1() : Window(QStringLiteral("Window1")) {}

Window1 *Window1::instance() { return implicitInstance<Window1>(QStringLiteral("Window1")); }

// The card canvases share one name and differ by index alone, which is the place number 0..20 used
// for kort.
Canvas *Window1::rad(int index) const { return control<Canvas>(QStringLiteral("rad"), index); }

void Window1::onLayout() {
    // Before the design values, so that the window is placed with the menu bar above its content.
    setMenuBar(MenuBar1::instance());
    WindowDesign design;
    design.title = QStringLiteral("Quillmere");
    design.width = 651;
    design.height = 504;
    design.hasBackColor = true;
    // The first colour is a starting value; getbackfromprefs replaces it when the stored setting
    // names a known colour.
    design.backColor = colourFromLiteral(QString::fromLatin1(backgroundColours[0]));
    design.frame = 0;
    design.placement = 2;
    applyDesign(design);
}

void Window1::onCreateControls() {
    auto *header = addGroupBox(this, QStringLiteral("GroupBox1"), QRect(9, 2, 634, 60), QString());
    Q_UNUSED(header);

    // Ascending order matters because cards in a group overlap: places 0 and 1 are only 45 pixels
    // apart in height, and Qt stacks a later sibling above an earlier one.
    for (int i = 0; i < placeCount; ++i) {
        Canvas *place =
            addCanvas(this, QStringLiteral("rad"), i, QRect(placePosition(i), QSize(cardWidth, cardHeight)));
        place->setBackdrop(back());
        // The index is captured by value, since the loop variable is gone by the time the signal
        // fires.
        connect(place, &Canvas::mouseEnter, this, [this, i] { rad_MouseEnter(i); });
        connect(place, &Canvas::mouseExit, this, [this, i] { rad_MouseExit(i); });
    }

    Canvas *packe = addCanvas(this, QStringLiteral("packe"), -1, QRect(537, 345, cardWidth, cardHeight));
    packe->setBackdrop(back());
    // Hidden until the reveal: laggutigen gives it the picture of the chosen card and
    // Timer2_Action shows it. Only its height changes there, so the Left of 537 set here is where
    // the card comes down.
    packe->setVisible(false);

    // "Start" and "clock" stand outside the window and stay invisible: nothing reaches them.
    auto *start =
        addPushButton(this, QStringLiteral("PushButton1"), QRect(729, -3, 80, 20), QStringLiteral("Start"));
    start->setVisible(false);
    connect(start, &QPushButton::clicked, this, &Window1::PushButton1_Action);

    const std::array<void (Window1::*)(), 3> rowActions = {&Window1::row1_Action, &Window1::row2_Action,
                                                           &Window1::row3_Action};
    // Each button sits under the lowest card of its group: for row 1 that card's Left is 61 + 9 *
    // 6 = 115, against 112 here.
    const std::array<int, 3> rowLefts = {112, 226, 370};
    for (int r = 0; r < 3; ++r) {
        auto *row = addPushButton(this, QStringLiteral("row%1").arg(r + 1), QRect(rowLefts[r], 464, 80, 20),
                                  QStringLiteral("Row %1").arg(r + 1), 0, true);
        // Timer1_Action enables the rows once all the places are filled; an earlier choice would
        // gather places that hold no card yet.
        row->setEnabled(false);
        connect(row, &QPushButton::clicked, this, rowActions[r]);
    }

    Timer *dealTimer = addTimer(QStringLiteral("Timer1"));
    // Only the period is set here. PushButton2_Action starts the deal by setting the mode, 21
    // ticks each place a card, and the next tick turns the timer off and enables the rows.
    dealTimer->setPeriod(dealStepMs);
    connect(dealTimer, &Timer::action, this, &Window1::Timer1_Action);

    auto *go =
        addPushButton(this, QStringLiteral("PushButton2"), QRect(527, 464, 80, 19), QStringLiteral("Go!"));
    connect(go, &QPushButton::clicked, this, &Window1::PushButton2_Action);

    Timer *revealTimer = addTimer(QStringLiteral("Timer2"));
    // laggutigen starts this timer after the third choice. From a Left of 61 the card back needs
    // 49 ticks of 10 pixels to reach 551 and pass the slide's end.
    revealTimer->setPeriod(revealStepMs);
    connect(revealTimer, &Timer::action, this, &Window1::Timer2_Action);

    Canvas *fakepacke =
        addCanvas(this, QStringLiteral("fakepacke"), -1, QRect(16, 351, cardWidth, cardHeight));
    // Both this picture and the position are provisional: laggutigen moves the canvas over a
    // randomly picked place and sets the chosen back before showing it.
    fakepacke->setBackdrop(back());
    fakepacke->setVisible(false);

    addStaticText(this, QStringLiteral("StaticText1"), QRect(16, 29, 411, 28), instructions, 10, true, true);

    auto *clock =
        addPushButton(this, QStringLiteral("PushButton3"), QRect(729, 42, 80, 20), QStringLiteral("clock"));
    clock->setVisible(false);
    connect(clock, &QPushButton::clicked, this, &Window1::PushButton3_Action);

    auto *donate = addPushButton(this, QStringLiteral("PushButton4"), QRect(460, 10, 68, 20),
                                 QStringLiteral("Donate"), 10, true);
    connect(donate, &QPushButton::clicked, this, &Window1::PushButton4_Action);

    auto *preferences = addPushButton(this, QStringLiteral("PushButton5"), QRect(551, 10, 80, 20),
                                      QStringLiteral("Preferences"), 10, false);
    connect(preferences, &QPushButton::clicked, this, &Window1::PushButton5_Action);

    StaticText *creditsLabel =
        addStaticText(this, QStringLiteral("StaticText2"), QRect(460, 37, 171, 20), credits, 10, true, false);
    creditsLabel->onMouseDown = [this](int x, int y) { return StaticText2_MouseDown(x, y); };

    addStaticText(this, QStringLiteral("StaticText3"), QRect(16, 8, 143, 20),
                  QStringLiteral("Quillmere " QUILLMERE_VERSION), 14, true, false);
}

void Window1::onOpen() { getbackfromprefs(); }

void Window1::getbackfromprefs() {
    for (int i = 0; i < placeCount; ++i) {
        // The setting is read again for each place, so a change made while the loop yields shows
        // from the next place on.
        showCardBack(rad(i), App::instance().cardbackint);
        yieldToFramework();
    }
    // This window, not the accessor's: the window may have been closed while the loop let the
    // framework work, and the accessor would then build and show a new one.
    const int colour = backgroundColourNumber(App::instance().backclr);
    // A negative number means the stored colour is not in the table; the window then keeps the
    // background it has.
    if (colour >= 0)
        setBackColor(colourFromLiteral(QString::fromLatin1(backgroundColours[colour])));
}
