// The real program, run as the desktop runs it: ending the session ends it at once, with code 0.
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// Whether the process has a handler for `signal`, from the caught-signals mask the kernel shows.
bool Catches(qint64 pid, int signal) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void sessionEndExitsWithZero_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("logging off (SIGTERM)") << int(SIGTERM);
        QTest::newRow("hang-up (SIGHUP)") << int(SIGHUP);
    }
    void sessionEndExitsWithZero() {
        QFETCH(int, signal);
        QProcess program;
        program.setProgram(QStringLiteral(RISONANZA_PROGRAM));
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start();
        QVERIFY(program.waitForStarted());
        // Until the program has installed its handler the signal would simply kill it.
        QTRY_VERIFY_WITH_TIMEOUT(Catches(program.processId(), signal), 30000);
        ::kill(pid_t(program.processId()), signal);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "ProgramTest.moc"
