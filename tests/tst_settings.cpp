// SPDX-FileCopyrightText: 2026 Vennaro
// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include "platform/preferences.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Parsing that fails, or JSON that is not an object, gives an empty object, so a missing or broken
// file fails the callers' comparisons instead of stopping here.
QJsonObject storedObject() { return QJsonDocument::fromJson(storedSettings()).object(); }

// Fills up with trailing spaces to exactly size bytes; size must not be less than the text's own
// length.
QByteArray padded(const QByteArray &text, qint64 size) { return text + QByteArray(size - text.size(), ' '); }

// Sets the fields in memory only. A test uses it both to choose what writeprefs() saves and to
// wipe the fields before a read.
void setApp(int cardback, const QString &colour) {
    App::instance().cardbackint = cardback;
    App::instance().backclr = colour;
}

} // namespace

// Tests the settings through the one App instance, the stored file and the recorder of beeps and
// messages. All three outlast a test function, so no test may rely on what an earlier one left.
class TestSettings : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each data row too, so a row cannot pass on the file, fields or
    // beeps of the row before it.
    void init() {
        removeSettings();
        setApp(0, QString());
        recorded().clear();
    }
    void cleanupTestCase() { removeSettings(); }

    // A null "stored" means no file at all. In these rows a beep goes with a card back that ends
    // as 0; a missing or unusable colour alone is replaced silently.
    void readsStoredFiles_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("cardback");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("beeps");
        // Expected wherever "backround" is missing or not a string, or the whole file is unusable.
        const QString fallback = QStringLiteral("&cD6F9FF");
        QTest::newRow("nothing stored") << QByteArray() << 0 << fallback << 1;
        QTest::newRow("2 and a colour") << QByteArray(R"({"cardback": 2, "backround": "&cBCFFC1"})") << 2
                                        << QStringLiteral("&cBCFFC1") << 0;
        // The two keys are judged separately: 7 is refused with a beep, yet the colour beside it
        // is still taken.
        QTest::newRow("7 names no card back") << QByteArray(R"({"cardback": 7, "backround": "&cFEDAFF"})")
                                              << 0 << QStringLiteral("&cFEDAFF") << 1;
        // Only a JSON number counts; this row and the next two rule out conversion from a string,
        // a Boolean or null.
        QTest::newRow("cardback a string of digits")
            << QByteArray(R"({"cardback": "2", "backround": "&cBCFFC1"})") << 0 << QStringLiteral("&cBCFFC1")
            << 1;
        QTest::newRow("cardback a Boolean") << QByteArray(R"({"cardback": true, "backround": "&cBCFFC1"})")
                                            << 0 << QStringLiteral("&cBCFFC1") << 1;
        QTest::newRow("cardback null") << QByteArray(R"({"cardback": null, "backround": "&cBCFFC1"})") << 0
                                       << QStringLiteral("&cBCFFC1") << 1;
        // The fraction is cut off, not rounded: 1.9 gives 1, where rounding would give 2.
        QTest::newRow("cardback a fraction") << QByteArray(R"({"cardback": 1.9, "backround": "&cBCFFC1"})")
                                             << 1 << QStringLiteral("&cBCFFC1") << 0;
        // C++ leaves the conversion of a double outside int's range undefined, so such a number
        // has to end as 0 with a beep.
        QTest::newRow("cardback beyond 32 bits")
            << QByteArray(R"({"cardback": -1e12, "backround": "&cBCFFC1"})") << 0
            << QStringLiteral("&cBCFFC1") << 1;
        QTest::newRow("cardback 2.9 cut to 2") << QByteArray(R"({"cardback": 2.9, "backround": "&cBCFFC1"})")
                                               << 2 << QStringLiteral("&cBCFFC1") << 0;
        QTest::newRow("backround a number")
            << QByteArray(R"({"cardback": 1, "backround": 3})") << 1 << fallback << 0;
        // An empty string is a stored value and does not bring in the fallback. QCOMPARE treats a
        // null and an empty QString as equal.
        QTest::newRow("backround empty")
            << QByteArray(R"({"cardback": 1, "backround": ""})") << 1 << QString() << 0;
        // Any string is taken as it stands, without a check that it has the form of a colour.
        QTest::newRow("backround in words") << QByteArray(R"({"cardback": 1, "backround": "light blue"})")
                                            << 1 << QStringLiteral("light blue") << 0;
        QTest::newRow("only backround missing") << QByteArray(R"({"cardback": 2})") << 2 << fallback << 0;
        QTest::newRow("keys in another case")
            << QByteArray(R"({"CardBack": 2, "Backround": "&cBCFFC1"})") << 0 << fallback << 1;
        // The key is spelled "backround" in the file format; correcting the spelling would lose
        // the colour in files already stored.
        QTest::newRow("background with a g")
            << QByteArray(R"({"cardback": 1, "background": "&cBCFFC1"})") << 1 << fallback << 0;
        // The 2 stands before the break, but nothing is salvaged from a file that does not parse.
        QTest::newRow("invalid JSON") << QByteArray(R"({"cardback": 2, "backround": )") << 0 << fallback << 1;
        QTest::newRow("JSON but no object") << QByteArray(R"([2, "&cBCFFC1"])") << 0 << fallback << 1;
        // Empty but not null, so a file of zero bytes is written, unlike in the first row.
        QTest::newRow("empty file") << QByteArray("") << 0 << fallback << 1;
        // Whitespace is valid JSON; only the size tells these two apart.
        const QByteArray green = R"({"cardback": 2, "backround": "&cBCFFC1"})";
        // The limit is inclusive: exactly sizeLimit bytes are read, and one more makes the whole
        // file count as unusable.
        QTest::newRow("valid, as large as a settings file may be")
            << padded(green, Preferences::sizeLimit) << 2 << QStringLiteral("&cBCFFC1") << 0;
        QTest::newRow("valid, a byte larger")
            << padded(green, Preferences::sizeLimit + 1) << 0 << fallback << 1;
    }
    void readsStoredFiles() {
        QFETCH(QByteArray, stored);
        QFETCH(int, cardback);
        QFETCH(QString, colour);
        QFETCH(int, beeps);
        // isNull() rather than isEmpty(), or the "empty file" row would store nothing and repeat
        // "nothing stored".
        if (!stored.isNull())
            QVERIFY(storeSettings(stored));
        App::instance().onOpen();
        QCOMPARE(App::instance().cardbackint, cardback);
        QCOMPARE(App::instance().backclr, colour);
        QCOMPARE(recorded().beeps, beeps);
        QVERIFY(recorded().messages.isEmpty());
        // Reading never writes, not even over a file it could not use.
        QCOMPARE(storedSettings(), stored);
    }

    void writesWhatTheNextStartReads() {
        setApp(1, QStringLiteral("&cFEDAFF"));
        App::instance().writeprefs();
        QVERIFY(recorded().messages.isEmpty());

        const QJsonObject stored = storedObject();
        QVERIFY(stored.value(QStringLiteral("cardback")).isDouble());
        QCOMPARE(stored.value(QStringLiteral("cardback")).toInt(), 1);
        QCOMPARE(stored.value(QStringLiteral("backround")).toString(), QStringLiteral("&cFEDAFF"));
        // The save may leave nothing beside the settings file, such as a temporary file;
        // QDir::Hidden makes names with a leading dot count too.
        QCOMPARE(QDir(settingsFolder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Quillmere.json")});

        // Without this wipe the comparisons below would pass on the values still in memory, even
        // if getprefs() read nothing.
        setApp(0, QString());
        App::instance().getprefs();
        QCOMPARE(App::instance().cardbackint, 1);
        QCOMPARE(App::instance().backclr, QStringLiteral("&cFEDAFF"));
        QCOMPARE(recorded().beeps, 0);
    }

    void writesOverABrokenFile() {
        QVERIFY(storeSettings("{ not json"));
        // The failed read comes first, as in a real start, to show that it does not keep the later
        // save from replacing the file.
        App::instance().getprefs();
        setApp(2, QStringLiteral("&cE3D3FF"));
        App::instance().writeprefs();
        QVERIFY(recorded().messages.isEmpty());
        QCOMPARE(storedObject().value(QStringLiteral("cardback")).toInt(), 2);
        QCOMPARE(storedObject().value(QStringLiteral("backround")).toString(), QStringLiteral("&cE3D3FF"));
    }

    void keepsKeysItDoesNotKnow() {
        // The same as foreign but without its "cardback", so that expected can be built from it by
        // adding the two known keys.
        const QByteArray other = R"({"a/b": [1, 2.5, null, true], "theme": {"name": "dark"}})";
        // The slash in "a/b" must stay part of one key, and the nested values must keep their
        // types. The unusable "two" is replaced by a number.
        const QByteArray foreign =
            R"({"cardback": "two", "a/b": [1, 2.5, null, true], "theme": {"name": "dark"}})";
        QVERIFY(storeSettings(foreign));
        setApp(1, QStringLiteral("&cF1FFD2"));
        App::instance().writeprefs();
        QJsonObject expected = QJsonDocument::fromJson(other).object();
        expected.insert(QStringLiteral("cardback"), 1);
        expected.insert(QStringLiteral("backround"), QStringLiteral("&cF1FFD2"));
        QCOMPARE(storedObject(), expected);
    }

    void reportsAFailedSaveOnce() {
        QVERIFY(blockSettings());
        setApp(2, QStringLiteral("&cBCFFC1"));
        App::instance().writeprefs();
        // Comparing the whole list also fails on a second message, and the checks after it show
        // that a failed save leaves the choices in memory.
        QCOMPARE(recorded().messages, QStringList{failedToSave});
        QCOMPARE(App::instance().cardbackint, 2);
        QCOMPARE(App::instance().backclr, QStringLiteral("&cBCFFC1"));
    }

    // A write into a buffer succeeds on any device; /dev/full refuses the bytes, as a full disk
    // does, when they are flushed.
    void writerReportsAFailedFlush() {
        QFile full(QStringLiteral("/dev/full"));
        QVERIFY(full.open(QIODevice::WriteOnly));
        QVERIFY(!Preferences::writeThrough(full, R"({"cardback": 1})"));
        QCOMPARE(full.error(), QFileDevice::ResourceError);
    }

    // A broken file must not hide a write that fails later.
    void reportsAFailedWriteAfterABrokenFile() {
        QVERIFY(storeSettings("{ not json"));
        Preferences preferences;
        // Blocked only now, after the object was made over the broken file, so that the write is
        // what fails.
        QVERIFY(blockSettings());
        preferences.setAppValue(QStringLiteral("cardback"), 1);
        QVERIFY(!preferences.appSynchronize());
    }
};

QUILLMERE_TEST_MAIN(TestSettings)
#include "tst_settings.moc"
