// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// The least Qt program that shows a window of the splash's size and kind: the floor that
// bench_startup holds the program's start-up against.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.resize(690, 470);
    window.show();
    return app.exec();
}
