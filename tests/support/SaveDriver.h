#pragma once

// The save driver (tests/app/cashier_savedriver.cpp) as a process of a test: started on a
// data folder, told to go, killed, and its output read back.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QtTest>
#include <memory>

namespace testsupport {

class SaveDriver
{
public:
    // Starts the driver for this many receipts; it waits for Go() when `wait` is set. It
    // saves on the cash screen unless another entry screen is named.
    SaveDriver(const QString &folder, int receipts, bool wait, int holdAtWrite = 0,
               const QString &screen = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (holdAtWrite > 0)
            env.insert(QStringLiteral("CASHIER_DRIVER_HOLD_AT_WRITE"),
                       QString::number(holdAtWrite));
        m_process.setProcessEnvironment(env);
        QStringList args {folder, QString::number(receipts)};
        if (wait)
            args << QStringLiteral("--wait");
        if (!screen.isEmpty())
            args << QStringLiteral("--screen") << screen;
        m_process.start(QStringLiteral(SAVE_DRIVER), args);
    }
    ~SaveDriver()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // Waits until the driver says a line that begins so; false when it ended first or
    // took longer than the time given.
    bool WaitForLine(const QString &prefix, int ms = 120000)
    {
        QDeadlineTimer deadline(ms);
        for (;;) {
            read();
            for (const QString &line : m_lines)
                if (line.startsWith(prefix))
                    return true;
            if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
                return false;
            m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        }
    }
    // Sent at once: a test that sleeps next runs no event loop to send it later.
    void Go()
    {
        m_process.write("go\n");
        m_process.waitForBytesWritten(10000);
    }
    void Kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
        read();
    }
    // Waits for the end; true when the driver ended by itself with exit code 0.
    bool Finish(int ms = 240000)
    {
        const bool ended = m_process.waitForFinished(ms);
        read();
        return ended && m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }

    // The receipt numbers the driver said it saved.
    QStringList Saved() const
    {
        QStringList numbers;
        for (const QString &line : m_lines)
            if (line.startsWith(QLatin1String("OR")))
                numbers << line;
        return numbers;
    }
    const QStringList &Lines() const { return m_lines; }
    QString Errors() const { return QString::fromLocal8Bit(m_errors); }

private:
    void read()
    {
        m_output += m_process.readAllStandardOutput();
        m_errors += m_process.readAllStandardError();
        qsizetype end;
        while ((end = m_output.indexOf('\n')) >= 0) {
            m_lines << QString::fromLocal8Bit(m_output.left(end));
            m_output.remove(0, end + 1);
        }
    }

    QProcess m_process;
    QByteArray m_output, m_errors;
    QStringList m_lines;
};

} // namespace testsupport
