// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/application.h"

#include <QString>

/// The application object: it holds the two settings that the windows read.
class App : public Application {
    Q_OBJECT
public:
    App(int &argc, char **argv);

    /// The application object that start-up made; never makes one.
    static App &instance();

    /// The card back index: 0 `back`, 1 `card2`, 2 `card3`.
    int cardbackint = 0;
    /// The main window's background colour, a colour literal.
    QString backclr;

    /// The Open event: loads the settings, before the main window is first made.
    void onOpen();
    /// Loads both settings from the stored preferences, or their defaults.
    void getprefs();
    /// Stores both settings; tells the user when they could not be saved.
    void writeprefs();
};
