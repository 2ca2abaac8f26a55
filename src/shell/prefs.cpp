// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefs.h"

#include "app/app.h"
#include "cards/colourliterals.h"
#include "cards/resources.h"
#include "trick/window1.h"

#include "platform/canvas.h"
#include "platform/designer.h"
#include "platform/rectangle.h"
#include "platform/system.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <array>

namespace {

// Lays out the preferences window and carries its choices to and from the application object.
// onCreateControls places pictures, swatches and two radio arrays whose indexes are the card back
// and colour numbers themselves. onOpen selects the buttons that match the current settings; Save
// scans the arrays with selectedIndex, stores and writes the result, closes the window and then
// tells the main window.
const QString cardrb = QStringLiteral("cardrb");
const QString backrb = QStringLiteral("backrb");
// Must cover every index that isCardBackIndex accepts: onOpen looks up a button for each such
// index, and a missing one raises NilObjectException.
constexpr int cardBackCount = 3;
constexpr int colourCount = int(backgroundColours.size());

// The design sizes each radio button's box to stand centred under its picture or swatch; the
// indicator, drawn at the box's left edge, is moved to the middle of the box.
void centreIndicator(QRadioButton *button) {
    // The padding is worked out once from the current width, so the button must already have its
    // final size. A box 20 wide with an indicator 14 wide gets (20 - 14) / 2 = 3 pixels.
    const int indicator = button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
    button->setStyleSheet(
        QStringLiteral("QRadioButton { padding-left: %1px; }").arg((button->width() - indicator) / 2));
}

} // namespace

Prefs::Prefs() : Window(QStringLiteral("Prefs")) {}

Prefs *Prefs::instance() { return implicitInstance<Prefs>(QStringLiteral("Prefs")); }

void Prefs::onLayout() {
    applyDesign({.title = QStringLiteral("Preferences"),
                 .width = 516,
                 .height = 270,
                 .hasBackColor = false,
                 .backColor = QColor(),
                 .frame = 0,
                 .placement = 0,
                 .closeButton = true,
                 .minimizeButton = true,
                 .maximizeButton = false,
                 .visible = true});
}

void Prefs::onCreateControls() {
    QGroupBox *cardBox =
        addGroupBox(this, QStringLiteral("GroupBox1"), QRect(26, 20, 235, 208), QStringLiteral("Card Back"));
    QGroupBox *colourBox =
        addGroupBox(this, QStringLiteral("GroupBox2"), QRect(264, 20, 225, 208), QStringLiteral("Backround"));

    // Keep the order of the table behind showCardBack: position k is also the radio index that
    // Save stores as cardbackint.
    const std::array<PictureRef (*)(), cardBackCount> backs = {&back, &card2, &card3};
    const std::array<int, cardBackCount> pictureLefts = {40, 112, 184};
    for (int k = 0; k < cardBackCount; ++k) {
        Canvas *picture = addCanvas(this, QStringLiteral("Canvas%1").arg(k + 1), -1,
                                    QRect(pictureLefts[k], 72, cardWidth, cardHeight));
        picture->setBackdrop(backs[k]());
    }
    const std::array<int, cardBackCount> cardButtonLefts = {60, 132, 204};
    for (int k = 0; k < cardBackCount; ++k)
        centreIndicator(addRadioButton(this, cardrb, k, QRect(cardButtonLefts[k], 164, 20, 20), cardBox));

    // Two rows of three: colours 0 to 2 above, 3 to 5 below.
    const std::array<QPoint, colourCount> swatches = {QPoint(273, 47),  QPoint(345, 47),  QPoint(417, 47),
                                                      QPoint(273, 134), QPoint(345, 134), QPoint(417, 134)};
    for (int i = 0; i < colourCount; ++i)
        addRectangle(this, QStringLiteral("rec"), i, QRect(swatches[i], QSize(60, 60)),
                     colourFromLiteral(QString::fromLatin1(backgroundColours[i])), 1, Qt::black, Qt::black);
    // Each button is centred under its swatch: swatch 0 runs from x 273 to 333, middle 303, and
    // its 21-wide button starts at 293. A longer colour table would still compile, but its extra
    // places would default to (0, 0), here and in the swatches.
    const std::array<QPoint, colourCount> colourButtons = {QPoint(293, 110), QPoint(365, 110),
                                                           QPoint(437, 110), QPoint(293, 196),
                                                           QPoint(365, 196), QPoint(437, 196)};
    for (int i = 0; i < colourCount; ++i)
        centreIndicator(
            addRadioButton(this, backrb, i, QRect(colourButtons[i], QSize(21, 20)), colourBox, 10));

    auto *save =
        addPushButton(this, QStringLiteral("PushButton1"), QRect(404, 240, 80, 20), QStringLiteral("Save"));
    connect(save, &QPushButton::clicked, this, &Prefs::PushButton1_Action);
    auto *cancel =
        addPushButton(this, QStringLiteral("PushButton2"), QRect(312, 240, 80, 20), QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &Prefs::PushButton2_Action);
}

void Prefs::onOpen() {
    const int k = App::instance().cardbackint;
    // Only backs 0 to 2 have a radio button; for any other index none is selected.
    if (isCardBackIndex(k))
        control<QRadioButton>(cardrb, k)->setChecked(true);
    // The stored colour can be any string, so it may match no table entry; then no colour button
    // is selected.
    const int colour = backgroundColourNumber(App::instance().backclr);
    if (colour >= 0)
        control<QRadioButton>(backrb, colour)->setChecked(true);
}

// Each pass yields, so other handlers can run during the scan and even close this window. The
// controls stay valid, because a closed window is deleted only after the running handlers have
// finished.
int Prefs::selectedIndex(const QString &array, int count) {
    int selected = 0;
    for (int i = 0; i < count; ++i) {
        if (control<QRadioButton>(array, i)->isChecked())
            selected = i;
        yieldToFramework();
    }
    return selected;
}

void Prefs::PushButton1_Action() {
    // Save lets the framework run pending work while it reads the choices, so a second click may
    // come in the middle: it is ignored rather than writing the settings twice.
    if (m_saveStarted)
        return;
    // Stays set for the life of this window; the next preferences window is a new object and
    // starts with it false.
    m_saveStarted = true;

    // With no button selected the scan gives 0, so saving then stores the first colour, and
    // likewise the first card back.
    const int colour = selectedIndex(backrb, colourCount);
    App::instance().backclr = QString::fromLatin1(backgroundColours[colour]);
    const int cardBack = selectedIndex(cardrb, cardBackCount);
    App::instance().cardbackint = cardBack;
    App::instance().writeprefs();
    // Takes the window off the open list at once but defers its deletion, so this handler can
    // still finish. The main window is told last, when the application object already holds the
    // new values.
    Close();
    Window1::instance()->getbackfromprefs();
}

void Prefs::PushButton2_Action() { Close(); }
