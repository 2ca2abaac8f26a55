// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the real program on a private X server: what it shows is read back from the screen,
// and clicks and keys go in through the X server as a user's would.
#include "platform/picture.h"
#include "shell/resources.h"
#include "trick/cardplaces.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QColor defaultBackground(0xD6, 0xF9, 0xFF);

QImage grabScreen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Kept beside the test program, for a person to look at after a run.
void keepScreenshot(const QImage &screen, const char *name) {
    screen.save(
        QStringLiteral("%1/screen-%2.png").arg(QStringLiteral(QT_TESTCASE_BUILDDIR), QLatin1String(name)));
}

// The main window's content is the only 651 by 504 area whose corners show the background.
std::optional<QPoint> findContent(const QImage &screen, const QColor &background) {
    const QRgb colour = background.rgb();
    for (int y = 0; y + 504 <= screen.height(); ++y) {
        for (int x = 0; x + 651 <= screen.width(); ++x) {
            if (screen.pixel(x, y) == colour && screen.pixel(x + 650, y) == colour &&
                screen.pixel(x, y + 503) == colour && screen.pixel(x + 650, y + 503) == colour &&
                (x == 0 || screen.pixel(x - 1, y) != colour) && (y == 0 || screen.pixel(x, y - 1) != colour))
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

// The part of a place that no later place covers: the top 45 pixels, all 80 for the lowest.
QRect visiblePart(int place) {
    return QRect(placePosition(place),
                 QSize(cardWidth, rowPositionOf(place) == groupSize - 1 ? cardHeight : 45));
}

QImage cardOn(const PictureRef &picture, const QColor &background) {
    QImage card(cardWidth, cardHeight, QImage::Format_RGB32);
    card.fill(background);
    QPainter(&card).drawImage(0, 0, picture->drawable());
    return card;
}

// Compares the pixels where the card is opaque: through its rounded corners shows whatever lies
// behind it.
bool showsCard(const QImage &screen, QPoint content, int place, const PictureRef &picture,
               const QImage &card) {
    const QRect part = visiblePart(place);
    const QImage &drawn = picture->drawable();
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            if (qAlpha(drawn.pixel(x, y)) == 255 &&
                screen.pixel(content + part.topLeft() + QPoint(x, y)) != card.pixel(x, y))
                return false;
        }
    }
    return true;
}

class Program {
public:
    explicit Program(const QString &configHome) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QString::fromLocal8Bit(qgetenv("QUILLMERE_BINARY")), {});
    }
    ~Program() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }

    std::optional<QPoint> waitForContent(const QColor &background, int timeoutMs = 20000) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (auto found = findContent(grabScreen(), background)) {
                // Let the first paint of every control finish.
                QTest::qWait(300);
                return found;
            }
            QTest::qWait(100);
        }
        return std::nullopt;
    }

    QProcess process;
};

void xdotool(const QStringList &arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
}

[[maybe_unused]] void clickAt(QPoint at) {
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(!qgetenv("QUILLMERE_BINARY").isEmpty(), "QUILLMERE_BINARY names the program");
    }

    void opensWithBacksOnTheBackground() {
        QTemporaryDir config;
        Program program(config.path());
        const auto content = program.waitForContent(defaultBackground);
        QVERIFY2(content, "the main window did not appear");
        const QImage screen = grabScreen();
        keepScreenshot(screen, "opening");
        const QImage backOnBackground = cardOn(back(), defaultBackground);
        for (int place = 0; place < placeCount; ++place)
            QVERIFY2(showsCard(screen, *content, place, back(), backOnBackground),
                     qPrintable(QString::number(place)));
    }
};

QTEST_MAIN(TestEndToEnd)
#include "tst_e2e.moc"
