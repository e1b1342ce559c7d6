// Installs the program into a scratch prefix, as a packager would, and checks that a desktop
// finds it there: every file in its freedesktop place, both validators satisfied, and the entries
// naming each other correctly.
#include <QDir>
#include <QFile>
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
        QTest::newRow("icon") << "share/icons/hicolor/32x32/apps/risonanza.png";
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

    // Both validators exit 0 on some findings: desktop-file-validate on warnings, appstreamcli on
    // infos. Only desktop-file-validate's hints, advice on menu placement, are let through.
    void validatorsAccept_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("findings"); // none may appear in the output
        auto row = [](const char* name, const char* tool, const QStringList& arguments,
                      const QString& path, const QStringList& findings) {
            QTest::newRow(name) << QString(tool) << arguments << path << findings;
        };
        row("desktop entry", "desktop-file-validate", {}, DesktopPath(), {"error:", "warning:"});
        row("metainfo", "appstreamcli", {"validate", "--no-net"}, MetainfoPath(),
            {"E:", "W:", "I:"});
    }
    void validatorsAccept() {
        QFETCH(QString, tool);
        QFETCH(QStringList, arguments);
        QFETCH(QString, path);
        QFETCH(QStringList, findings);
        const QString program = QStandardPaths::findExecutable(tool);
        QVERIFY2(!program.isEmpty(), qPrintable(tool + " is missing: scripts/test.sh installs it"));
        const Run run = RunTool(program, arguments << path);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        for (const QString& finding : findings)
            QVERIFY2(!run.output.contains(finding), qPrintable(run.output));
    }

    // The validators check each file alone; a launcher needs them to name one another.
    void entriesNameEachOther() {
        const QHash<QString, QString> entry = ReadDesktopEntry(DesktopPath());
        QCOMPARE(entry.value("Type"), QStringLiteral("Application"));

        const QString exec = entry.value("Exec").section(u' ', 0, 0);
        QVERIFY2(!exec.contains(u'/'), "Exec must find the program on PATH, not at a build path");
        QVERIFY2(QFileInfo(Installed("bin/" + exec)).isExecutable(), qPrintable(exec));

        const QString icon = entry.value("Icon");
        QCOMPARE(PngSize(Installed("share/icons/hicolor/32x32/apps/" + icon + ".png")),
                 QSize(32, 32));

        QCOMPARE(ElementTexts(MetainfoPath(), "id"), QStringList{kAppId});
        QCOMPARE(ElementTexts(MetainfoPath(), "launchable"),
                 QStringList{QFileInfo(DesktopPath()).fileName()});
        QCOMPARE(ElementTexts(MetainfoPath(), "binary"), QStringList{exec});
    }
};

QTEST_GUILESS_MAIN(InstallTest)
#include "InstallTest.moc"
