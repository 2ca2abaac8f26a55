// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program takes from exec to its first window on the screen, against the least Qt
// program that shows a window of the same size and kind. Both are started in turn, several times,
// and watched from outside: the time is that of the X server's MapNotify for a window of the
// started process. Runs on $DISPLAY, or on an Xvfb of its own when there is none; and, as on a
// desktop, with the session bus of $DBUS_SESSION_BUS_ADDRESS or one of its own (Qt connects to it
// for accessibility as a window with controls shows; without any bus it tries to launch one).
// The program is also started over a sparse 4 GB settings file, which must cost it nothing: no
// settings file is that large, so it is not read. Exits 1 when a ratio of the medians misses its
// target.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int runsEach = 31;
constexpr double target = 1.15;
// Over the huge settings file against over none.
constexpr double hugeFileTarget = 1.05;
constexpr int timeoutMs = 10000;

struct Connection {
    xcb_connection_t *connection = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = 0;
};

std::optional<Connection> watchRoot(const QByteArray &display) {
    Connection x;
    int screenNumber = 0;
    x.connection = xcb_connect(display.constData(), &screenNumber);
    if (xcb_connection_has_error(x.connection))
        return std::nullopt;
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(x.connection));
    for (int n = 0; n < screenNumber; ++n)
        xcb_screen_next(&screen);
    x.root = screen.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x.connection, x.root, XCB_CW_EVENT_MASK, &mask);
    const char name[] = "_NET_WM_PID";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(x.connection, xcb_intern_atom(x.connection, 0, sizeof name - 1, name), nullptr),
        &std::free);
    if (!atom)
        return std::nullopt;
    x.pidAtom = atom->atom;
    return x;
}

qint64 pidOf(const Connection &x, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(x.connection, 0, window, x.pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x.connection, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return -1;
    return *static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
}

// Milliseconds from exec to the first window of the new process being mapped, or -1.
double timeToFirstWindow(const Connection &x, const QString &program,
                         const QProcessEnvironment &environment) {
    while (xcb_generic_event_t *stale = xcb_poll_for_event(x.connection))
        std::free(stale);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    if (!process.waitForStarted())
        return -1;
    double mappedMs = -1;
    pollfd fd{xcb_get_file_descriptor(x.connection), POLLIN, 0};
    while (mappedMs < 0 && clock.elapsed() < timeoutMs) {
        xcb_generic_event_t *event = xcb_poll_for_event(x.connection);
        if (!event) {
            poll(&fd, 1, 100);
            continue;
        }
        const double atMs = double(clock.nsecsElapsed()) / 1e6;
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (pidOf(x, map->window) == process.processId())
                mappedMs = atMs;
        }
        std::free(event);
    }
    process.kill();
    process.waitForFinished();
    return mappedMs;
}

// The first line that a helper prints on its standard output, such as its address.
QByteArray firstLine(QProcess &helper, const QString &program, const QStringList &arguments) {
    helper.setStandardErrorFile(QProcess::nullDevice());
    helper.start(program, arguments);
    while (!helper.canReadLine() && helper.waitForReadyRead(timeoutMs)) {
    }
    return helper.readLine().trimmed();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main() {
    QByteArray display = qgetenv("DISPLAY");
    QProcess xvfb;
    if (display.isEmpty()) {
        display =
            ':' + firstLine(xvfb, QStringLiteral("Xvfb"),
                            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                             QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                             QStringLiteral("tcp")});
        if (display.size() < 2) {
            std::fprintf(stderr, "no X display, and Xvfb did not start\n");
            return 2;
        }
    }
    QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    QProcess dbus;
    if (bus.isEmpty()) {
        bus = firstLine(
            dbus, QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (bus.isEmpty())
            std::printf("without a session bus: dbus-daemon did not start\n");
    }
    const std::optional<Connection> x = watchRoot(display);
    if (!x) {
        std::fprintf(stderr, "cannot watch the X display %s\n", display.constData());
        return 2;
    }

    // A first run without settings, as a new user's: the same for every run.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    if (!bus.isEmpty())
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(bus));

    // The same, but with a sparse 4 GB file where the settings belong.
    QProcessEnvironment hugeFile = environment;
    hugeFile.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("huge")));
    QDir().mkpath(home.filePath(QStringLiteral("huge/Vennaro")));
    QFile huge(home.filePath(QStringLiteral("huge/Vennaro/Quillmere.json")));
    if (!huge.open(QIODevice::WriteOnly) || !huge.resize(qint64(4) << 30)) {
        std::fprintf(stderr, "cannot make the 4 GB settings file: %s\n", qPrintable(huge.errorString()));
        return 2;
    }
    huge.close();

    struct Series {
        const char *label;
        QString program;
        const QProcessEnvironment *environment;
        std::vector<double> times;
    };
    Series series[] = {
        {"quillmere", QStringLiteral(QUILLMERE_BINARY), &environment, {}},
        {"least Qt window", QStringLiteral(LEAST_WINDOW_BINARY), &environment, {}},
        {"quillmere, 4 GB settings file", QStringLiteral(QUILLMERE_BINARY), &hugeFile, {}},
    };
    // One unmeasured run each, so that all find their libraries in the page cache.
    for (const Series &each : series)
        timeToFirstWindow(*x, each.program, *each.environment);
    for (int run = 0; run < runsEach; ++run) {
        for (Series &each : series) {
            const double ms = timeToFirstWindow(*x, each.program, *each.environment);
            if (ms < 0) {
                std::fprintf(stderr, "%s showed no window\n", each.label);
                return 2;
            }
            each.times.push_back(ms);
        }
    }
    std::printf("exec to first window, median of %d runs each\n", runsEach);
    for (const Series &each : series)
        std::printf("%-30s %7.1f ms (fastest %.1f, slowest %.1f)\n", each.label, median(each.times),
                    *std::min_element(each.times.begin(), each.times.end()),
                    *std::max_element(each.times.begin(), each.times.end()));
    const double ratio = median(series[0].times) / median(series[1].times);
    const double hugeRatio = median(series[2].times) / median(series[0].times);
    const bool met = ratio <= target && hugeRatio <= hugeFileTarget;
    std::printf("ratio to the least window %.3f (target at most %.2f)  %s\n", ratio, target,
                ratio <= target ? "ok" : "MISSED");
    std::printf("ratio over the 4 GB file to none %.3f (target at most %.2f)  %s\n", hugeRatio,
                hugeFileTarget, hugeRatio <= hugeFileTarget ? "ok" : "MISSED");
    xcb_disconnect(x->connection);
    for (QProcess *helper : {&dbus, &xvfb}) {
        helper->terminate();
        helper->waitForFinished();
    }
    return met ? 0 : 1;
}
