// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// Installs the build into a prefix of its own, as a packager would, and looks at the result as a
// desktop does: the entry and the metainfo through the desktop's own validators, the icon theme
// folders, and the installed program started from there.

namespace {

const QString appId = QStringLiteral(QUILLMERE_APP_ID);

struct Run {
    int exitCode = -1;
    QString output;
};

Run run(const QString &program, const QStringList &arguments) {
    QProcess process;
    // A packager's staging folder would move the install away from the prefix the test looks in.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DESTDIR"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAll());
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// The keys of a desktop entry's main group.
QHash<QString, QString> desktopEntry(const QString &path) {
    QFile file(path);
    QHash<QString, QString> keys;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (const qsizetype equals = line.indexOf(u'='); inMainGroup && equals > 0)
            keys.insert(line.left(equals), line.mid(equals + 1));
    }
    return keys;
}

// Each element of the metainfo by its path below the root ("releases/release"), with its text and
// attributes; the first of each path is kept.
struct Element {
    QString text;
    QXmlStreamAttributes attributes;
};

QHash<QString, Element> metainfo(const QString &path, QString *error) {
    QFile file(path);
    QHash<QString, Element> elements;
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return elements;
    }
    QXmlStreamReader xml(&file);
    QStringList open; // the elements that enclose the reader's position
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            open << xml.name().toString();
            const QString key = open.join(u'/');
            if (!elements.contains(key))
                elements.insert(key, {QString(), xml.attributes()});
        } else if (xml.isCharacters() && !xml.isWhitespace() && !open.isEmpty()) {
            elements[open.join(u'/')].text += xml.text().toString().simplified();
        } else if (xml.isEndElement()) {
            open.removeLast();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return elements;
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(prefixDir.isValid());
        prefix = QDir(prefixDir.path());
        const Run install = run(qEnvironmentVariable("QUILLMERE_CMAKE"),
                                {QStringLiteral("--install"), qEnvironmentVariable("QUILLMERE_BUILD_DIR"),
                                 QStringLiteral("--prefix"), prefix.path()});
        QVERIFY2(install.exitCode == 0, qPrintable(install.output));
        desktopPath = prefix.filePath(QStringLiteral("share/applications/%1.desktop").arg(appId));
        metainfoPath = prefix.filePath(QStringLiteral("share/metainfo/%1.metainfo.xml").arg(appId));
    }

    void validators_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("desktop entry") << qEnvironmentVariable("QUILLMERE_DESKTOP_FILE_VALIDATE")
                                       << "desktop-file-utils" << QStringList() << desktopPath;
        QTest::newRow("metainfo") << qEnvironmentVariable("QUILLMERE_APPSTREAMCLI") << "appstream"
                                  << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net")}
                                  << metainfoPath;
    }
    void validators() {
        QFETCH(QString, tool);
        QFETCH(QString, package);
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QVERIFY2(QFileInfo(tool).isExecutable(),
                 qPrintable(QStringLiteral("%1 is needed (Debian %2); found: %3")
                                .arg(QFileInfo(tool).fileName(), package, tool)));
        QVERIFY2(QFile::exists(file), qPrintable(file));
        const Run validation = run(tool, arguments << file);
        QVERIFY2(validation.exitCode == 0, qPrintable(validation.output));
    }

    // The page as man shows it: it names no options, the settings file and the environment.
    void manualPage() {
        const QString page = prefix.filePath(QStringLiteral("share/man/man6/quillmere.6"));
        QVERIFY2(QFile::exists(page), qPrintable(page));
        const QString man = qEnvironmentVariable("QUILLMERE_MAN");
        QVERIFY2(QFileInfo(man).isExecutable(),
                 qPrintable(QStringLiteral("man is needed (Debian man-db); found: %1").arg(man)));
        const Run shown = run(man, {QStringLiteral("--warnings"), QStringLiteral("--local-file"), page});
        QCOMPARE(shown.exitCode, 0);
        // groff's complaints come out beside the page.
        QVERIFY2(!shown.output.contains(QLatin1String("warning:")), qPrintable(shown.output));
        const QString text = shown.output.simplified();
        for (const char *expected :
             {"QUILLMERE(6)", "NAME quillmere - the twenty-one card trick", "OPTIONS None.",
              "Vennaro/Quillmere.json", "XDG_CONFIG_HOME", "QT_SCALE_FACTOR", "Quillmere " QUILLMERE_VERSION})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
    }

    // Nothing of its own to find beside it: a search path would only let a stray library in.
    void installedProgramHasNoSearchPath() {
        const Run dynamic =
            run(qEnvironmentVariable("QUILLMERE_READELF"),
                {QStringLiteral("--dynamic"), prefix.filePath(QStringLiteral("bin/quillmere"))});
        QCOMPARE(dynamic.exitCode, 0);
        QVERIFY2(dynamic.output.contains(QLatin1String("(NEEDED)")), qPrintable(dynamic.output));
        QVERIFY2(!dynamic.output.contains(QLatin1String("RUNPATH")) &&
                     !dynamic.output.contains(QLatin1String("RPATH")),
                 qPrintable(dynamic.output));
    }

    void desktopEntryNamesTheInstalledProgramAndIcon() {
        const QHash<QString, QString> entry = desktopEntry(desktopPath);
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Quillmere"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), appId);
        const QString exec = entry.value(QStringLiteral("Exec"));
        QCOMPARE(exec, QStringLiteral("quillmere"));
        QVERIFY(QFileInfo(prefix.filePath(QStringLiteral("bin/") + exec)).isExecutable());
    }

    void metainfoDescribesTheProgram() {
        QString error;
        const QHash<QString, Element> info = metainfo(metainfoPath, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(info.value(QStringLiteral("component")).attributes.value(QStringLiteral("type")).toString(),
                 QStringLiteral("desktop-application"));
        QCOMPARE(info.value(QStringLiteral("component/id")).text, appId);
        QCOMPARE(info.value(QStringLiteral("component/launchable")).text, appId + QStringLiteral(".desktop"));
        QCOMPARE(info.value(QStringLiteral("component/launchable"))
                     .attributes.value(QStringLiteral("type"))
                     .toString(),
                 QStringLiteral("desktop-id"));
        QCOMPARE(info.value(QStringLiteral("component/name")).text, QStringLiteral("Quillmere"));
        QVERIFY(!info.value(QStringLiteral("component/summary")).text.isEmpty());
        QVERIFY(!info.value(QStringLiteral("component/description/p")).text.isEmpty());
        QCOMPARE(info.value(QStringLiteral("component/metadata_license")).text, QStringLiteral("CC0-1.0"));
        QCOMPARE(info.value(QStringLiteral("component/project_license")).text,
                 QStringLiteral("GPL-3.0-or-later"));
        QVERIFY(info.contains(QStringLiteral("component/content_rating")));
        QCOMPARE(info.value(QStringLiteral("component/releases/release"))
                     .attributes.value(QStringLiteral("version"))
                     .toString(),
                 QStringLiteral(QUILLMERE_VERSION));
        QCOMPARE(info.value(QStringLiteral("component/provides/binary")).text, QStringLiteral("quillmere"));
    }

    void iconAtEachSize_data() {
        QTest::addColumn<int>("size");
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
            QTest::addRow("%dx%d", size, size) << size;
    }
    void iconAtEachSize() {
        QFETCH(int, size);
        const QString path =
            prefix.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(appId));
        QVERIFY2(QFile::exists(path), qPrintable(path));
        const QImage icon(path);
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        // Cards fanned on a clear ground: the corners show the desktop through, the middle is card.
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            QCOMPARE(qAlpha(icon.pixel(corner)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }

    // Started from the prefix with nothing of the build tree about it, the program comes up and
    // stays up through the first splash picture and its sound, saying nothing of its own.
    void installedProgramRuns() {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), elsewhere.filePath(QStringLiteral("config")));
        // A sound device that always opens, so that every sound is decoded and played.
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{category}: %{message}"));
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(elsewhere.path());
        program.start(prefix.filePath(QStringLiteral("bin/quillmere")), {});
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        // Longer than the first picture's fade-in, which ends with the first sound.
        const bool stayedUp = !program.waitForFinished(2500);
        program.terminate();
        QVERIFY(program.waitForFinished(10000));
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(stayedUp, qPrintable(errors));
        const QStringList diagnostics =
            errors.split(u'\n').filter(QRegularExpression(QStringLiteral("^quillmere")));
        QCOMPARE(diagnostics.join(u'\n'), QString());
    }

private:
    QTemporaryDir prefixDir;
    QDir prefix;
    QString desktopPath;
    QString metainfoPath;
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
