// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "window2.h"

#include <exception>

int runQuillmere(int &argc, char **argv) {
    // The program reads no command line, and Qt would take its own options from it (-reverse
    // mirrors every window, -style, -qwindowtitle, -platform): Qt is given the program's name alone.
    // What users set for Qt in the environment still applies.
    static char fallbackName[] = "quillmere";
    char *toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;
    App app(toolkitArgc, toolkitArgv);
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
