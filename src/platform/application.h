// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QMenuBar>
#include <QPointer>

#include <exception>
#include <functional>
#include <vector>

/// The application object. An exception that escapes an event handler ends the program here:
/// the user is told which exception it was, and the event loop ends with a failure status.
///
/// The application's menu bar is shown by the windows that set it as theirs; its items whose
/// shortcuts are application-wide (Quit) answer their keys in every window of the program.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    QMenuBar *menuBar() const { return m_menuBar; }
    void setMenuBar(QMenuBar *menuBar);

    bool notify(QObject *receiver, QEvent *event) override;

    /// Runs `work` from the event loop once the first window is on the screen (its first frame
    /// drawn), or soon when that has happened already: for what the first window need not wait for.
    void afterFirstFrame(std::function<void()> work);

    /// Tells the user about an exception that no handler caught and ends the event loop with
    /// status 1. Only the first one is reported.
    static void reportUnhandled(const std::exception_ptr &exception);

    /// The status the run ends with after an unhandled exception.
    static constexpr int unhandledExceptionStatus = 1;

private:
    void lendShortcuts(QWidget *widget) const;
    void firstFrameDrawn();

    QPointer<QMenuBar> m_menuBar;
    bool m_firstFrameDrawn = false;
    std::vector<std::function<void()>> m_afterFirstFrame;
};
