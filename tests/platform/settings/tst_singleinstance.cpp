/*
 * Checks that a lock file lets only one SingleInstance at a time count as the first, both within a
 * process and between two. The executable plays both parts: main either runs the tests or, when
 * started with "hold", only holds the lock. The tests start that second part through
 * startSecondCopy and steer it by its output and input.
 */
#include "platform/settings/SingleInstance.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

// The second copy of the program is this test run again with "hold <lock file>": it takes
// the lock, says whether it got it, and keeps it until its input closes or it is killed.
static int holdLock(const char *lockFile)
{
    settings::SingleInstance instance {QString::fromLocal8Bit(lockFile)};
    std::printf("%s\n", instance.AlreadyRunning() ? "busy" : "held");
    // Output to a pipe is buffered, so without the flush the parent would wait for an answer that
    // never arrives.
    std::fflush(stdout);
    char line[16];
    // Ends when the parent closes the input. Returning then destroys the instance.
    while (std::fgets(line, sizeof line, stdin)) { }
    return 0;
}

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void secondCopyInTheSameProcessIsRefused();
    void copyInAnotherProcessIsRefusedUntilItEnds_data();
    void copyInAnotherProcessIsRefusedUntilItEnds();
    void defaultLockIsTheTestProcessesOwn();

private:
    std::unique_ptr<QProcess> startSecondCopy();

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_lock;
};

void tst_SingleInstance::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_lock = m_folder->filePath(QStringLiteral("Cashier System.lock"));
}

std::unique_ptr<QProcess> tst_SingleInstance::startSecondCopy()
{
    auto process = std::make_unique<QProcess>();
    // The path is an argument of its own, so the blank in the file name does not split it.
    process->start(QCoreApplication::applicationFilePath(), {QStringLiteral("hold"), m_lock});
    // Once there is output, the other copy has already tried the lock, so the test does not race
    // with it.
    if (!process->waitForStarted() || !process->waitForReadyRead())
        return nullptr;
    return process;
}

void tst_SingleInstance::secondCopyInTheSameProcessIsRefused()
{
    auto first = std::make_unique<settings::SingleInstance>(m_lock);
    QVERIFY(!first->AlreadyRunning());
    QVERIFY(settings::SingleInstance(m_lock).AlreadyRunning());
    first.reset();
    // The refused temporary above must not have kept or spoiled the lock.
    QVERIFY(!settings::SingleInstance(m_lock).AlreadyRunning());
}

void tst_SingleInstance::copyInAnotherProcessIsRefusedUntilItEnds_data()
{
    QTest::addColumn<bool>("crash");
    QTest::newRow("the other copy exits") << false;
    QTest::newRow("the other copy crashes and leaves its lock") << true;
}

void tst_SingleInstance::copyInAnotherProcessIsRefusedUntilItEnds()
{
    QFETCH(bool, crash);
    auto other = startSecondCopy();
    QVERIFY(other);
    QCOMPARE(other->readLine().trimmed(), QByteArray("held"));

    QVERIFY(settings::SingleInstance(m_lock).AlreadyRunning());

    if (crash)
        other->kill();
    else
        other->closeWriteChannel();
    QVERIFY(other->waitForFinished());
    // A normal end removes the lock file, a killed process leaves it, and a leftover file must not
    // block the next copy.
    QCOMPARE(QFileInfo::exists(m_lock), crash);
    QVERIFY(!settings::SingleInstance(m_lock).AlreadyRunning());
}

void tst_SingleInstance::defaultLockIsTheTestProcessesOwn()
{
    QVERIFY(qEnvironmentVariableIsSet("CASHIER_TEST"));
    const QString file = settings::SingleInstance::DefaultLockFile();
    QVERIFY(file.startsWith(QDir::tempPath()));
    settings::SingleInstance first;
    QVERIFY(!first.AlreadyRunning());
    QVERIFY(settings::SingleInstance().AlreadyRunning());
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "hold") == 0)
        return holdLock(argv[2]);
    QCoreApplication app(argc, argv);
    tst_SingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance.moc"
