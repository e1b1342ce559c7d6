// The program's title from its executable's path.
#include "program/Title.h"

#include <QTest>
#include <cctype>

namespace {

// Lowers ASCII letters and marks what it was given, so that a row shows which part was passed.
std::string MarkedLowerCase(const std::string& text) {
    std::string lowered = text;
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "<" + lowered + ">";
}

} // namespace

class TitleTest : public QObject {
    Q_OBJECT

private slots:
    void title_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("title");
        auto row = [](const char* name, const char* path, char separator, const char* title) {
            QTest::newRow(name) << QString::fromUtf8(path) << separator << QString::fromUtf8(title);
        };
        row("installed program", "/usr/bin/risonanza", '/', "r<isonanza>");
        row("upper case, extension", "/opt/x/SAMPLE.EXE", '/', "S<ample>");
        row("Windows path", "C:\\Programmi\\SAMPLE.EXE", '\\', "S<ample>");
        // The other system's separator is part of the name.
        row("slash in a Windows name", "C:\\a/b\\Riso", '\\', "R<iso>");
        // The cut is at the first dot, not the last.
        row("two dots", "/tmp/Two.Parts.exe", '/', "T<wo>");
        // Dots in the folders do not count: only what follows the last separator.
        row("dotted folder", "/home/a.b/build.dir/Riso", '/', "R<iso>");
        row("first letter keeps its case", "/bin/rISONANZA", '/', "r<isonanza>");
        // The first character is one whole UTF-8 sequence, of two, three or four bytes.
        row("non-ASCII first letter", "/bin/ÀRÈA", '/', "À<rÈa>");
        row("three-byte first character", "/bin/€UR", '/', "€<ur>");
        row("four-byte first character", "/bin/𝄞X", '/', "𝄞<x>");
        row("no folder", "Risonanza", '/', "R<isonanza>");
        row("hidden file gives nothing", "/bin/.risonanza", '/', "");
        row("single character", "/bin/X.exe", '/', "X");
        row("single non-ASCII character", "/bin/È", '/', "È");
        row("empty path", "", '/', "");
    }
    void title() {
        QFETCH(QString, path);
        QFETCH(char, separator);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(
                     TitleFromExecutablePath(path.toStdString(), separator, MarkedLowerCase)),
                 title);
    }
};

QTEST_GUILESS_MAIN(TitleTest)
#include "TitleTest.moc"
