// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the preferences window as a user does, for the tests of the window and of Save.

#include <QList>
#include <QString>

class Prefs;
class Window1;

inline const QString cardrb = QStringLiteral("cardrb");
inline const QString backrb = QStringLiteral("backrb");

/// A new preferences window, opened with these settings in the application object.
Prefs *openPrefs(int cardback, const QString &colour);
/// A main window whose places show faces, so that a back put over them shows.
Window1 *mainWindowShowingFaces(int cardback, const QString &colour);
/// Whether the places still show the faces that mainWindowShowingFaces put there.
bool showsFaces(Window1 *window);
/// Clicks "Preferences"; the preferences window that is then open.
Prefs *openFromMainWindow(Window1 *window);
void click(Prefs *prefs, const QString &name, int index = -1);
/// Clicks the radio buttons of card back `card` and colour `colour`; -1 leaves that group alone.
void choose(Prefs *prefs, int card, int colour);
/// The indices of the selected members of a radio array.
QList<int> selected(Prefs *prefs, const QString &array);
