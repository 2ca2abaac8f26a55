// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assettable.h"
#include "drawing.h"
#include "synth.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QSet>

#include <cstdio>

namespace {

// The pictures are only reproducible with the fonts they were designed with, so a
// missing font is an error rather than a silent fallback.
bool haveFonts() {
    // The caller has to construct the QGuiApplication first, because the font database is only
    // usable once one exists.
    const QStringList families = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif")}) {
        if (!families.contains(family)) {
            std::fprintf(stderr, "makeassets: font family \"%s\" is not installed (fonts-dejavu-core)\n",
                         qPrintable(family));
            return false;
        }
    }
    return true;
}

// Maps a table row to its drawing function. A kind outside the four cases yields a null image,
// whose save() returns false, so main reports it as a failed write instead of producing an empty
// file.
QImage render(const PictureEntry &entry, int scale) {
    switch (entry.kind) {
    case PictureKind::Face:
        return faceImage(entry.suit, entry.rank, scale);
    case PictureKind::Back:
        return backImage(entry.back, scale);
    case PictureKind::Splash:
        return splashPicture(scale);
    case PictureKind::Maker:
        return makerPicture(scale);
    }
    return {};
}

// Qt's naming for a picture drawn at more than its design size.
QString pictureFile(const PictureEntry &entry, int scale) {
    return scale == 1 ? QStringLiteral("pictures/%1.png").arg(entry.number)
                      : QStringLiteral("pictures/%1@%2x.png").arg(entry.number).arg(scale);
}

QString soundFile(const SoundEntry &entry) { return QStringLiteral("sounds/%1.wav").arg(entry.number); }

// The build reads its list of files from the same table with a simpler reader than the
// compiler's; a row it missed or misread would silently drop out of the resources.
bool matchesBuild(const QStringList &expected) {
    QStringList files;
    for (const PictureEntry &entry : pictureTable) {
        // Must run over the same scales as the drawing loop in main, or the comparison would cover
        // other files than those written.
        for (int scale = 1; scale <= largestScale; ++scale)
            files << pictureFile(entry, scale);
    }
    for (const SoundEntry &entry : soundTable)
        files << soundFile(entry);
    // As sets, the two lists match regardless of order or repeated names.
    const QSet<QString> built(expected.cbegin(), expected.cend());
    const QSet<QString> drawn(files.cbegin(), files.cend());
    if (built == drawn)
        return true;
    // A QSet has no dependable iteration order, so the names are sorted to keep the message the
    // same from run to run.
    const auto list = [](const QSet<QString> &names) {
        QStringList sorted = names.values();
        sorted.sort();
        return sorted.join(QLatin1Char(' '));
    };
    std::fprintf(
        stderr,
        "makeassets: the build and the table disagree; only in the build: %s; only in the table: %s\n",
        qPrintable(list(built - drawn)), qPrintable(list(drawn - built)));
    return false;
}

} // namespace

// Exits with 2 for wrong usage, 1 when a check or a write fails and 0 on success. Both checks come
// before the first folder is created, so a mismatch or a missing font leaves the output directory
// untouched.
int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: makeassets OUTPUT-DIRECTORY [EXPECTED-FILE...]\n");
        return 2;
    }
    // The expected names start at the third argument. Without any the comparison is skipped, so
    // the tool can be run by hand with just a directory.
    if (args.size() > 2 && !matchesBuild(args.mid(2)))
        return 1;
    if (!haveFonts())
        return 1;

    const QDir out(args.at(1));
    // mkpath also succeeds when the folder already exists, so a repeated run into the same
    // directory works.
    if (!out.mkpath(QStringLiteral("pictures")) || !out.mkpath(QStringLiteral("sounds"))) {
        std::fprintf(stderr, "makeassets: cannot create folders in %s\n", qPrintable(out.path()));
        return 1;
    }

    for (const PictureEntry &entry : pictureTable) {
        for (int scale = 1; scale <= largestScale; ++scale) {
            const QString name = pictureFile(entry, scale);
            // The first failure ends the run; files written before it stay in place.
            if (!render(entry, scale).save(out.filePath(name), "PNG")) {
                std::fprintf(stderr, "makeassets: cannot write %s (%s)\n", qPrintable(name), entry.name);
                return 1;
            }
        }
    }
    for (const SoundEntry &entry : soundTable) {
        const QString name = soundFile(entry);
        if (!writeWav(out.filePath(name), synthesise(entry.kind))) {
            std::fprintf(stderr, "makeassets: cannot write %s (%s)\n", qPrintable(name), entry.name);
            return 1;
        }
    }
    if (!writeIcons(out.filePath(QStringLiteral("icons"))))
        return 1;
    return 0;
}
