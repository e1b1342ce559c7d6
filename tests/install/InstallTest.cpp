// Installs the program into a scratch prefix, as a packager would, and checks that a desktop
// finds it there: every file in its freedesktop place, both validators satisfied, and the entries
// naming each other correctly.
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kAppId = QStringLiteral("io.github.risonanza.Risonanza");

struct Run {
    int exitCode = -1;
    QString output;
};

Run RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        run.output = program + QStringLiteral(" did not finish: ") + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.output = QString::fromLocal8Bit(process.readAll());
    return run;
}

// The keys of the [Desktop Entry] group; other groups (actions) are not read.
QHash<QString, QString> ReadDesktopEntry(const QString& path) {
    QHash<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (inEntry && line.contains(u'=') && !line.startsWith(u'#'))
            keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return keys;
}

// Text of every element with this name, in document order.
QStringList ElementTexts(const QString& path, const QString& name) {
    QStringList texts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name)
            texts << xml.readElementText().trimmed();
    }
    return texts;
}

// Width and height from a PNG's header chunk, or (0, 0) when the file is no PNG.
QSize PngSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    auto be32 = [&](int at) {
        return int(quint8(head[at])) << 24 | int(quint8(head[at + 1])) << 16 |
               int(quint8(head[at + 2])) << 8 | int(quint8(head[at + 3]));
    };
    return {be32(16), be32(20)};
}

} // namespace

class InstallTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_prefix;

    QString Installed(const QString& relative) const { return m_prefix.filePath(relative); }
    QString DesktopPath() const { return Installed("share/applications/risonanza.desktop"); }
    QString MetainfoPath() const { return Installed("share/metainfo/" + kAppId + ".metainfo.xml"); }

private slots:
    void initTestCase() {
        QVERIFY(m_prefix.isValid());
        const Run run = RunTool(QStringLiteral(RISONANZA_CMAKE),
                                {"--install", RISONANZA_BUILD_DIR, "--prefix", m_prefix.path()});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    }

    void filesInPlace_data() {
        QTest::addColumn<QString>("relative");
        QTest::newRow("program") << "bin/risonanza";
        QTest::newRow("desktop entry") << "share/applications/risonanza.desktop";
        QTest::newRow("icon, scalable") << "share/icons/hicolor/scalable/apps/risonanza.svg";
        QTest::newRow("metainfo") << "share/metainfo/" + kAppId + ".metainfo.xml";
        QTest::newRow("manual page") << "share/man/man1/risonanza.1";
        QTest::newRow("manual page, Italian") << "share/man/it/man1/risonanza.1";
    }
    void filesInPlace() {
        QFETCH(QString, relative);
        const QFileInfo info(Installed(relative));
        QVERIFY2(info.isFile(), qPrintable(relative));
        if (relative.startsWith("bin/"))
            QVERIFY(info.isExecutable());
    }

    // Each validator's findings, one a line, carry their severity: these may not appear, except
    // the few each row lets through (by severity and finding, without the place), which name what
    // the program cannot have here or what an older validator does not know.
    // desktop-file-validate exits 0 on warnings; its hints, advice on menu placement, are let
    // through. appstreamcli exits 0 on infos, and on a warning only when it is one let through.
    void validatorsAccept_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("severities");
        QTest::addColumn<QStringList>("letThrough");
        auto row = [](const char* name, const char* tool, const QStringList& arguments,
                      const QString& path, const QStringList& severities,
                      const QStringList& letThrough) {
            QTest::newRow(name) << QString(tool) << arguments << path << severities << letThrough;
        };
        row("desktop entry", "desktop-file-validate", {}, DesktopPath(), {"error:", "warning:"},
            {});
        // AppStream 1.0 (Debian 13) wants a homepage, which the program does not have yet, and
        // AppStream 0.16 (Debian 12) does not know the developer's tag, which 1.0 wants.
        row("metainfo", "appstreamcli", {"validate", "--no-net"}, MetainfoPath(),
            {"E:", "W:", "I:"}, {"W: url-homepage-missing", "I: unknown-tag developer"});
    }
    void validatorsAccept() {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QFETCH(QStringList, severities);
        QFETCH(QStringList, letThrough);
        const QString program = QStandardPaths::findExecutable(tool);
        QVERIFY2(!program.isEmpty(), qPrintable(tool + " is missing: scripts/test.sh installs it"));
        const Run run = RunTool(program, arguments << path);
        bool warningLetThrough = false;
        for (const QString& line : run.output.split(u'\n')) {
            if (std::none_of(severities.begin(), severities.end(),
                             [&](const QString& severity) { return line.contains(severity); }))
                continue;
            // appstreamcli's "I: ID:LINE: finding", with the place left out.
            const QString finding = line.section(u':', 0, 0) + u':' +
                                    line.section(QStringLiteral(": "), 2).trimmed().prepend(u' ');
            QVERIFY2(letThrough.contains(finding), qPrintable(run.output));
            warningLetThrough = warningLetThrough || line.startsWith(u'W');
        }
        QVERIFY2(run.exitCode == 0 || (tool == "appstreamcli" && warningLetThrough),
                 qPrintable(run.output));
    }

    // The validators check each file alone; a launcher needs them to name one another.
    void entriesNameEachOther() {
        const QHash<QString, QString> entry = ReadDesktopEntry(DesktopPath());
        QCOMPARE(entry.value("Type"), QStringLiteral("Application"));

        const QString exec = entry.value("Exec").section(u' ', 0, 0);
        QVERIFY2(!exec.contains(u'/'), "Exec must find the program on PATH, not at a build path");
        QVERIFY2(QFileInfo(Installed("bin/" + exec)).isExecutable(), qPrintable(exec));

        const QString icon = entry.value("Icon");
        QVERIFY(
            QFileInfo(Installed("share/icons/hicolor/scalable/apps/" + icon + ".svg")).isFile());
        for (const int size : {16, 32, 48, 64, 96, 128, 256}) {
            const QString path =
                QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon);
            QVERIFY2(PngSize(Installed(path)) == QSize(size, size), qPrintable(path));
        }

        // One main category, or some menus list the program twice.
        const QStringList mainCategories = {
            "AudioVideo", "Audio",  "Video",   "Development", "Education", "Game",   "Graphics",
            "Network",    "Office", "Science", "Settings",    "System",    "Utility"};
        const QStringList categories = entry.value("Categories").split(u';', Qt::SkipEmptyParts);
        QStringList mains;
        for (const QString& category : categories) {
            if (mainCategories.contains(category))
                mains << category;
        }
        QCOMPARE(mains, QStringList{"Education"});

        QCOMPARE(ElementTexts(MetainfoPath(), "id"), QStringList{kAppId});
        QCOMPARE(ElementTexts(MetainfoPath(), "launchable"),
                 QStringList{QFileInfo(DesktopPath()).fileName()});
        QCOMPARE(ElementTexts(MetainfoPath(), "binary"), QStringList{exec});
    }

    // The larger icons show the drawn picture: at whole multiples of 32 pixels, each of its
    // pixels a square of one color.
    void largerIconsMatchTheDrawnOne() {
        const QImage drawn =
            QImage(QStringLiteral(RISONANZA_DRAWN_ICON)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), QSize(32, 32));
        for (const int size : {64, 128, 256}) {
            const QImage icon =
                QImage(
                    Installed(
                        QStringLiteral("share/icons/hicolor/%1x%1/apps/risonanza.png").arg(size)))
                    .convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(icon.size(), QSize(size, size));
            const int scale = size / 32;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    const QRgb want = drawn.pixel(x / scale, y / scale);
                    const QRgb got = icon.pixel(x, y);
                    const bool same = qAlpha(want) == 0 ? qAlpha(got) == 0 : got == want;
                    QVERIFY2(same, qPrintable(QStringLiteral("%1 px icon differs at %2, %3")
                                                  .arg(size)
                                                  .arg(x)
                                                  .arg(y)));
                }
            }
        }
    }

    // Screenshots only at a real address; a software centre shows broken ones as broken images.
    void screenshotsOnlyWithAnAddress() {
        const QString base = QStringLiteral(RISONANZA_SCREENSHOT_BASE_URL);
        const QStringList images = ElementTexts(MetainfoPath(), "image");
        if (base.isEmpty()) {
            QCOMPARE(images, QStringList{});
            QCOMPARE(ElementTexts(MetainfoPath(), "screenshots"), QStringList{});
        } else {
            QCOMPARE(images, (QStringList{base + "/main.png", base + "/graph.png"}));
        }
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "InstallTest.moc"
