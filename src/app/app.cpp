// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app.h"

#include "platform/nilobjectexception.h"

// Construction only sets the application's names; the settings keep their initial values until
// onOpen loads them.
App::App(int &argc, char **argv) : Application(argc, argv) {
    // These two name the preferences domain.
    setOrganizationName(QStringLiteral("Vennaro"));
    setApplicationName(QStringLiteral("Quillmere"));
    setDesktopFileName(QStringLiteral(QUILLMERE_APP_ID));
}

App &App::instance() {
    // The cast gives null both with no application and with one of another class, so either
    // throws.
    auto *app = qobject_cast<App *>(QCoreApplication::instance());
    if (!app)
        throw NilObjectException("there is no application object");
    return *app;
}

void App::onOpen() { getprefs(); }
