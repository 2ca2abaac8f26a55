// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "system.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "diagnostics.h"

namespace {

SystemSeams &seams() {
    static SystemSeams installed;
    return installed;
}

} // namespace

void setSystemSeams(SystemSeams installed) { seams() = std::move(installed); }

namespace {
int yieldDepth = 0;
}

void yieldToFramework() {
    ++yieldDepth;
    QCoreApplication::processEvents();
    --yieldDepth;
}

bool isYielding() { return yieldDepth > 0; }

void afterHandlers(void (*work)()) {
    QTimer::singleShot(0, qApp, [work] {
        if (isYielding())
            afterHandlers(work);
        else
            work();
    });
}

void MsgBox(const QString &text) {
    if (seams().msgBox) {
        seams().msgBox(text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void Beep() {
    if (seams().beep) {
        seams().beep();
        return;
    }
    QApplication::beep();
}

void ShowURL(const QString &url) {
    if (seams().showUrl) {
        seams().showUrl(url);
        return;
    }
    // Nothing reports back to the program; a desktop without a browser gets one diagnostic line.
    if (!QDesktopServices::openUrl(QUrl(url)))
        qCWarning(lcQuillmere, "no browser could open %s", qPrintable(url));
}

void setTextStyle(QWidget *control, int pixelSize, bool bold) {
    QFont font = control->font();
    // Sizes are pixel sizes, so each label fits its box whatever the screen's dots per inch.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(bold);
    control->setFont(font);
}
