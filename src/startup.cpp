// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "shell/window2.h"

#include <exception>

int runQuillmere(int &argc, char **argv) {
    App app(argc, argv);
    app.setMenuBar(MenuBar1::instance());
    try {
        // The settings must be loaded before the main window is first made: it reads them as it
        // opens.
        app.onOpen();
        Window2::instance();
        return app.exec();
    } catch (...) {
        Application::reportUnhandled(std::current_exception());
        return Application::unhandledExceptionStatus;
    }
}
