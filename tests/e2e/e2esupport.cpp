// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2esupport.h"

#include "trick/cardplaces.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

// Drives the real program from outside, through screen grabs and the xdotool command. Program
// starts the process, and showMainWindow gets past the splash and returns the top left corner of
// the main window's content. That point is the origin showsCard needs to compare a card place with
// its expected picture. Grabs and clicks use screen pixels, while card places use design units
// that must be multiplied by the scale.
QImage grabScreen() {
    // Window 0 stands for the whole screen. RGB32 makes every pixel read back as opaque, so it can
    // be compared directly with QColor::rgb().
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void keepScreenshot(const QImage &screen, const char *name) {
    screen.save(
        QStringLiteral("%1/screen-%2.png").arg(QStringLiteral(QT_TESTCASE_BUILDDIR), QLatin1String(name)));
}

// The content is the only 651 by 504 area (at the scale) whose corners show the background and that
// nothing of the same colour adjoins above or to the left.
std::optional<QPoint> findContent(const QImage &screen, const QColor &background, int scale) {
    const QRgb colour = background.rgb();
    const int width = 651 * scale, height = 504 * scale;
    // The bounds keep all four corners inside the grab; on a screen smaller than the content the
    // loops never run and the result is empty.
    for (int y = 0; y + height <= screen.height(); ++y) {
        for (int x = 0; x + width <= screen.width(); ++x) {
            // The tests for x == 0 and y == 0 come first so that no pixel outside the image is
            // read when the content touches the screen's edge.
            if (screen.pixel(x, y) == colour && screen.pixel(x + width - 1, y) == colour &&
                screen.pixel(x, y + height - 1) == colour &&
                screen.pixel(x + width - 1, y + height - 1) == colour &&
                (x == 0 || screen.pixel(x - 1, y) != colour) && (y == 0 || screen.pixel(x, y - 1) != colour))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The next card leaves only the top 45 pixels in view, except at the end of a group: place 5 is 45
// high, place 6 has the full card height.
QRect visiblePart(int place) {
    return QRect(placePosition(place),
                 QSize(cardWidth, rowPositionOf(place) == groupSize - 1 ? cardHeight : 45));
}

QImage cardOn(const PictureRef &picture, const QColor &background, int scale) {
    QImage card(cardWidth * scale, cardHeight * scale, QImage::Format_RGB32);
    card.fill(background);
    QImage drawn = picture->drawable(scale);
    // With its own ratio left in place, a picture drawn for scale 2 would be painted at half size
    // on this canvas, which counts in device pixels.
    drawn.setDevicePixelRatio(1);
    // The temporary painter ends with this statement, so painting is finished before the image is
    // returned.
    QPainter(&card).drawImage(0, 0, drawn);
    return card;
}

bool showsCard(const QImage &screen, QPoint content, int place, const PictureRef &picture,
               const QColor &background, int scale) {
    const QRect part = visiblePart(place);
    const QImage &drawn = picture->drawable(scale);
    const QImage card = cardOn(picture, background, scale);
    for (int y = 0; y < part.height() * scale; ++y) {
        for (int x = 0; x < part.width() * scale; ++x) {
            // Only fully opaque pixels count: through the others a neighbouring card may show
            // instead of the plain background that cardOn assumes. At scale 2, place 0 starts at
            // content + (122, 162).
            if (qAlpha(drawn.pixel(x, y)) == 255 &&
                screen.pixel(content + part.topLeft() * scale + QPoint(x, y)) != card.pixel(x, y))
                return false;
        }
    }
    return true;
}

bool xdotool(const QStringList &arguments, QByteArray *output) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    // False covers both a tool that could not start and one still running after ten seconds;
    // output is then left untouched.
    if (!tool.waitForFinished(10000))
        return false;
    if (output)
        *output = tool.readAllStandardOutput();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void clickAt(QPoint at) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

void pressKeys(const QString &keys) { xdotool({QStringLiteral("key"), keys}); }

std::optional<QRect> findWindow(const QString &title) {
    QByteArray ids;
    // xdotool reads the name as a regular expression, so the anchors are needed to keep longer
    // titles that merely contain this one from matching.
    const QString pattern = QStringLiteral("^%1$").arg(title);
    if (!xdotool(
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), pattern},
            &ids))
        return std::nullopt;
    // The search prints one id per line; when several windows match, the first is taken.
    const QByteArray id = ids.split('\n').value(0).trimmed();
    QByteArray shell;
    if (id.isEmpty() ||
        !xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(id)},
                 &shell))
        return std::nullopt;
    // The shell form prints NAME=value lines. A name that is absent from them reads as 0 in the
    // rectangle below.
    QHash<QByteArray, int> values;
    for (const QByteArray &line : shell.split('\n')) {
        const QList<QByteArray> pair = line.split('=');
        if (pair.size() == 2)
            values.insert(pair[0], pair[1].toInt());
    }
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

Program::Program(const QString &configHome, int screenScale) : scale(screenScale) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A separate configuration folder lets a test decide which settings the program finds, apart
    // from the user's own.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    if (scale != 1)
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QString::fromLocal8Bit(qgetenv("QUILLMERE_BINARY")), {});
    process.waitForStarted();
}

Program::~Program() {
    if (process.state() != QProcess::NotRunning) {
        // kill only requests the end; waiting makes sure the process is gone before its QProcess
        // is destroyed.
        process.kill();
        process.waitForFinished();
    }
}

// Returns nothing if the time runs out or the program ends first. The content is looked for before
// the splash on each pass, so no click is sent once the main window is recognised.
std::optional<QPoint> Program::showMainWindow(const QColor &background, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs && process.state() == QProcess::Running) {
        if (auto found = findContent(grabScreen(), background, scale)) {
            // Let the first paint of every control finish.
            QTest::qWait(300);
            return found;
        }
        // "Untitled" is the title Window2 gives itself, and a press on it opens the main window at
        // once. The click is repeated on later passes while the splash is still found.
        if (auto splash = findWindow(QStringLiteral("Untitled")))
            clickAt(splash->center());
        QTest::qWait(100);
    }
    return std::nullopt;
}

std::optional<int> Program::waitForExit(int timeoutMs) {
    if (!process.waitForFinished(timeoutMs))
        return std::nullopt;
    return process.exitCode();
}
