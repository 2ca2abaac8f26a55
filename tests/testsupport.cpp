// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "shell/resources.h"

#include "platform/canvas.h"

#include "platform/sound.h"
#include "platform/system.h"
#include "trick/window1.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

// Puts recorders in place of the program's messages, beeps, opened addresses and sound plays, and
// prepares windows and settings for tests. The hooks all write to the single object returned here,
// so installTestSeams must run before anything a test wants to read back. The settings functions
// work under XDG_CONFIG_HOME and removeSettings deletes a whole folder there, so the variable must
// name a scratch place.
Recorded &recorded() {
    static Recorded record;
    return record;
}

void installTestSeams() {
    setSystemSeams({
        [](const QString &text) {
        // Stored before the callback runs, so the callback already finds this text in messages.
        recorded().messages << text;
        if (recorded().whileMessageShown)
            recorded().whileMessageShown();
        },
        [] { ++recorded().beeps; },
        [](const QString &url) { recorded().urls << url; },
    });
    Sound::setPlayObserver([](const Sound &sound) { recorded().sounds << sound.number(); });
}

void closeIfOpen(const QString &windowName) {
    if (Window *open = Window::findOpen(windowName))
        open->Close();
}

void closeAllWindows() {
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(top); window && window->isOpen())
            window->Close();
    }
    // Comes last, to drop whatever the closing itself recorded.
    recorded().clear();
}

Window1 *freshMainWindow(int cardback, const QString &colour) {
    closeIfOpen(QStringLiteral("Window1"));
    App::instance().cardbackint = cardback;
    App::instance().backclr = colour;
    return Window1::instance();
}

PictureRef faceOf(int card) {
    // A canvas without a parent serves only to receive the picture, which is then read back as its
    // backdrop.
    Canvas probe(nullptr);
    showCardFace(&probe, card);
    return probe.backdrop();
}

QString settingsFolder() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Vennaro"); }

QString settingsFile() { return settingsFolder() + QStringLiteral("/Quillmere.json"); }

void removeSettings() {
    QDir(settingsFolder()).removeRecursively();
    // Removes the plain file that blockSettings leaves under the folder's name, which the
    // directory removal does not touch.
    QFile::remove(settingsFolder());
}

bool storeSettings(const QByteArray &text) {
    QDir().mkpath(settingsFolder());
    QFile file(settingsFile());
    // The flush brings out a write error that buffering would hide until the file closes.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
}

QByteArray storedSettings() {
    QFile file(settingsFile());
    // A missing file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool blockSettings() {
    removeSettings();
    QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME"));
    // A file holding the folder's name keeps the folder, and so the settings file inside it, from
    // being created.
    QFile blocker(settingsFolder());
    return blocker.open(QIODevice::WriteOnly);
}

void runEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
