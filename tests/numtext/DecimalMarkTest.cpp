// The decimal mark comes from the numeric locale the environment names, without touching the
// process's own locale. Two small locales are compiled into a temporary folder for the test.
#include "numtext/NumText.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>

namespace {

// A charmap of ASCII plus one two-byte character, enough for a locale that only sets its
// decimal point.
QByteArray Charmap() {
    // Builds a code set whose longest character is two bytes. Each ASCII code point maps to its
    // own single byte, and U+066B maps to the two-byte sequence written at the end.
    QByteArray map = "<code_set_name> TESTTWOBYTE\n<mb_cur_max> 2\n<mb_cur_min> 1\n"
                     "<escape_char> /\nCHARMAP\n";
    // Each of the 128 ASCII code points is named by its own byte. For example, c = 44 gives
    // "<U002C> /x2c", which lets the comma locale refer to U+002C.
    for (int c = 0; c < 128; ++c)
        map += QString::asprintf("<U%04X> /x%02x\n", c, c).toLatin1();
    map += "<U066B> /xd9/xab\nEND CHARMAP\n";
    return map;
}

// The locale source holds only an LC_NUMERIC section with no thousands separator. Because it lacks
// the other categories, localedef is run with -c so it still writes the output.
QByteArray NumericOnly(const char* decimalPoint) {
    return QByteArray("LC_NUMERIC\ndecimal_point \"") + decimalPoint +
           "\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
}

// Returns true only when the file opens and every byte of contents is written.
bool WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

class DecimalMarkTest : public QObject {
    Q_OBJECT

    QTemporaryDir locales_;
    // False when either locale failed to build; rows that need the built locales then skip instead
    // of failing.
    bool haveLocales_ = false;

private slots:
    void initTestCase() {
        QVERIFY(locales_.isValid());
        const QString dir = locales_.path();
        QVERIFY(WriteFile(dir + "/two.cm", Charmap()));
        QVERIFY(WriteFile(dir + "/comma.def", NumericOnly("<U002C>")));
        QVERIFY(WriteFile(dir + "/arabic.def", NumericOnly("<U066B>")));
        haveLocales_ = true;
        // Success is judged by the compiled LC_NUMERIC file existing, not by the exit status. A
        // localedef that is missing or fails simply leaves haveLocales_ false.
        for (const char* name : {"comma", "arabic"}) {
            // The output is a path, never a bare name, so nothing lands in the system's locales.
            QProcess localedef;
            localedef.start("localedef", {"-c", "-f", dir + "/two.cm", "-i",
                                          dir + "/" + name + ".def", dir + "/xx_" + name});
            localedef.waitForFinished();
            if (!QFile::exists(dir + "/xx_" + QString(name) + "/LC_NUMERIC"))
                haveLocales_ = false;
        }
        // Set after building, so the xx_ names given in the mark rows are looked up in this
        // folder.
        qputenv("LOCPATH", QFile::encodeName(dir));
    }

    // Each row starts with all three variables unset and sets only what it lists. The '?' mark
    // proves LoadDecimalMark wrote the value, since no row expects '?'.
    void init() {
        qunsetenv("LC_ALL");
        qunsetenv("LC_NUMERIC");
        qunsetenv("LANG");
        DecimalMark = '?';
    }

    // Leaves the global mark at '.' for anything that runs after these tests.
    void cleanupTestCase() { DecimalMark = '.'; }

    void mark_data() {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcNumeric");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<bool>("needsLocales");
        QTest::addColumn<char>("mark");
        auto row = [](const char* name, const char* lcAll, const char* lcNumeric, const char* lang,
                      bool needsLocales, char mark) {
            QTest::newRow(name) << QByteArray(lcAll) << QByteArray(lcNumeric) << QByteArray(lang)
                                << needsLocales << mark;
        };
        row("nothing set", nullptr, nullptr, nullptr, false, '.');
        row("C.UTF-8", "C.UTF-8", nullptr, nullptr, false, '.');
        // A locale name that cannot be found falls back to '.'.
        row("unknown locale", "xx_NONE", nullptr, nullptr, false, '.');
        row("comma by LANG", nullptr, nullptr, "xx_comma", true, ',');
        // LANG names "C" here, so a ',' result shows LC_NUMERIC takes precedence.
        row("LC_NUMERIC over LANG", nullptr, "xx_comma", "C", true, ',');
        row("LC_ALL over LC_NUMERIC", "C", "xx_comma", nullptr, true, '.');
        // Two bytes in UTF-8 do not fit one character.
        row("two-byte mark", "xx_arabic", nullptr, nullptr, true, '.');
    }

    void mark() {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcNumeric);
        QFETCH(QByteArray, lang);
        QFETCH(bool, needsLocales);
        QFETCH(char, mark);
        if (needsLocales && !haveLocales_)
            QSKIP("localedef could not build the test locales");
        // A nullptr column becomes an empty QByteArray, which leaves the variable unset.
        if (!lcAll.isEmpty())
            qputenv("LC_ALL", lcAll);
        if (!lcNumeric.isEmpty())
            qputenv("LC_NUMERIC", lcNumeric);
        if (!lang.isEmpty())
            qputenv("LANG", lang);
        // Records the process locale so the check after the call can show that LoadDecimalMark
        // leaves it unchanged.
        const QByteArray processLocale = std::setlocale(LC_ALL, nullptr);
        LoadDecimalMark();
        QCOMPARE(DecimalMark, mark);
        QCOMPARE(QByteArray(std::setlocale(LC_ALL, nullptr)), processLocale);
    }
};

QTEST_GUILESS_MAIN(DecimalMarkTest)
#include "DecimalMarkTest.moc"
