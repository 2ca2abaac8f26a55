// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assettable.h"
#include "drawing.h"
#include "synth.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include <cstdio>

namespace {

// The pictures are only reproducible with the fonts they were designed with, so a
// missing font is an error rather than a silent fallback.
bool haveFonts() {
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

QImage render(const PictureEntry &entry) {
    switch (entry.kind) {
    case PictureKind::Face:
        return faceImage(entry.suit, entry.rank);
    case PictureKind::Back:
        return backImage(entry.back);
    case PictureKind::Splash:
        return splashPicture();
    case PictureKind::Maker:
        return makerPicture();
    }
    return {};
}

bool writeQrc(const QString &path, const QStringList &files) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const QString &name : files)
        out << "    <file alias=\"" << name << "\">" << name << "</file>\n";
    out << "</qresource>\n</RCC>\n";
    return out.status() == QTextStream::Ok;
}

} // namespace

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: makeassets OUTPUT-DIRECTORY\n");
        return 2;
    }
    if (!haveFonts())
        return 1;

    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral("pictures")) || !out.mkpath(QStringLiteral("sounds"))) {
        std::fprintf(stderr, "makeassets: cannot create folders in %s\n", qPrintable(out.path()));
        return 1;
    }

    QStringList written;
    for (const PictureEntry &entry : pictureTable) {
        const QString name = QStringLiteral("pictures/%1.png").arg(entry.number);
        if (!render(entry).save(out.filePath(name), "PNG")) {
            std::fprintf(stderr, "makeassets: cannot write %s (%s)\n", qPrintable(name), entry.name);
            return 1;
        }
        written << name;
    }
    for (const SoundEntry &entry : soundTable) {
        const QString name = QStringLiteral("sounds/%1.wav").arg(entry.number);
        if (!writeWav(out.filePath(name), synthesise(entry.kind))) {
            std::fprintf(stderr, "makeassets: cannot write %s (%s)\n", qPrintable(name), entry.name);
            return 1;
        }
        written << name;
    }
    if (!writeQrc(out.filePath(QStringLiteral("quillmere_assets.qrc")), written)) {
        std::fprintf(stderr, "makeassets: cannot write the resource list\n");
        return 1;
    }
    if (!writeIcons(out.filePath(QStringLiteral("icons"))))
        return 1;
    return 0;
}
