// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "prefsdriver.h"

#include "testsupport.h"

#include "cards/resources.h"
#include "platform/canvas.h"
#include "shell/prefs.h"
#include "trick/window1.h"

#include <QPushButton>
#include <QRadioButton>

// Works the preferences window by clicking its controls, and reads the outcome from its radio
// buttons and from the main window's card places. Settings go into the shared App object before a
// window is asked for, and any open one is closed first. The faces laid by mainWindowShowingFaces
// are what showsFaces compares with later.
Prefs *openPrefs(int cardback, const QString &colour) {
    closeIfOpen(QStringLiteral("Prefs"));
    App::instance().cardbackint = cardback;
    App::instance().backclr = colour;
    return Prefs::instance();
}

Window1 *mainWindowShowingFaces(int cardback, const QString &colour) {
    Window1 *window = freshMainWindow(cardback, colour);
    for (int i = 0; i < 21; ++i) {
        // Place i gets card i + 1, so places 0 to 20 hold cards 1 to 21, in number and picture
        // alike.
        window->kort[i] = i + 1;
        showCardFace(window->rad(i), i + 1);
    }
    return window;
}

bool showsFaces(Window1 *window) {
    for (int i = 0; i < 21; ++i) {
        if (window->rad(i)->backdrop() != faceOf(i + 1))
            return false;
    }
    return true;
}

Prefs *openFromMainWindow(Window1 *window) {
    QTest::mouseClick(window->control<QPushButton>(QStringLiteral("PushButton5")), Qt::LeftButton);
    // Null when no such window is open after the click.
    return qobject_cast<Prefs *>(Window::findOpen(QStringLiteral("Prefs")));
}

void click(Prefs *prefs, const QString &name, int index) {
    QTest::mouseClick(prefs->control<QWidget>(name, index), Qt::LeftButton);
}

void choose(Prefs *prefs, int card, int colour) {
    if (card >= 0)
        click(prefs, cardrb, card);
    if (colour >= 0)
        click(prefs, backrb, colour);
}

QList<int> selected(Prefs *prefs, const QString &array) {
    QList<int> indices;
    // Any name but cardrb is taken as the six colours.
    for (int i = 0; i < (array == cardrb ? 3 : 6); ++i) {
        if (prefs->control<QRadioButton>(array, i)->isChecked())
            indices << i;
    }
    return indices;
}
