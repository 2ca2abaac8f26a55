// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app.h"

#include "colourliterals.h"
#include "platform/preferences.h"
#include "platform/system.h"
#include "resources.h"

namespace {

// "backround" is spelled so in every stored file; it must stay that way.
const QString cardbackKey = QStringLiteral("cardback");
const QString backroundKey = QStringLiteral("backround");

} // namespace

void App::getprefs() {
    Preferences preferences;
    const QVariant cardback = preferences.copyAppValue(cardbackKey);
    const QVariant backround = preferences.copyAppValue(backroundKey);

    // A number that names no card back (a hand edit, a later version's) would leave the cards
    // face up at the reveal, so it counts as no card back at all.
    if (Preferences::isNumber(cardback) && isCardBackIndex(Preferences::integerValue(cardback))) {
        cardbackint = Preferences::integerValue(cardback);
    } else {
        cardbackint = 0;
        Beep();
    }

    if (Preferences::isString(backround))
        backclr = backround.toString();
    else
        backclr = QString::fromLatin1(backgroundColours[0]);
}

void App::writeprefs() {
    Preferences preferences;
    preferences.setAppValue(cardbackKey, cardbackint);
    preferences.setAppValue(backroundKey, backclr);
    if (!preferences.appSynchronize())
        MsgBox(QStringLiteral("Failed to save data to preference file."));
}
