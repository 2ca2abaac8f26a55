// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window.h"

/// The preferences window: one of the three card backs and one of the six background colours.
/// Until "Save" the choices live only in its radio buttons.
class Prefs : public Window {
    Q_OBJECT
public:
    Prefs();

    /// The preferences window: the open one, or a new one built from its design.
    static Prefs *instance();

    /// "Save": takes the choices into the application object, writes them, closes the window
    /// and has the main window apply them.
    void PushButton1_Action();
    /// "Cancel": closes the window and changes nothing.
    void PushButton2_Action();

protected:
    void onLayout() override;
    void onCreateControls() override;
    void onOpen() override;

private:
    /// The highest index of the selected members of a radio array, 0 when none is selected.
    int selectedIndex(const QString &array, int count);

    bool m_saveStarted = false;
};
