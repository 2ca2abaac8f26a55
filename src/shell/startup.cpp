// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "app.h"
#include "menubar1.h"
#include "window2.h"

#include <exception>

int runQuillmere(int &argc, char **argv) {
    App app(argc, argv);
    try {
        // The settings must be loaded before the main window is first made: it reads them as it
        // opens.
        app.onOpen();
        Window2::instance();
        // Qt's menu bar asks the session bus for a desktop-wide menu as it is made, which would
        // hold back the splash; the splash shows no menu bar, and the menu is made as it appears.
        app.afterFirstFrame([&app] { app.setMenuBar(MenuBar1::instance()); });
        return app.exec();
    } catch (...) {
        Application::reportUnhandled(std::current_exception());
        return Application::unhandledExceptionStatus;
    }
}
