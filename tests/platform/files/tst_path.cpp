/*
 * Checks on real temporary folders that a path written with backslashes or in another letter case
 * is matched to the entry on disk, and that parts without a match are kept as given. Each resolve
 * row runs against a fresh folder holding two files, and the existence check builds its own.
 */
#include "platform/files/Path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_path : public QObject
{
    Q_OBJECT

private slots:
    void resolve_data();
    void resolve();
    void fileExists();

private:
    static void touch(const QString &path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
};

void tst_path::resolve_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exact") << "/Reports_ABC/OR.rpt"
                           << "/Reports_ABC/OR.rpt";
    QTest::newRow("backslashes and case") << "\\reports_abc\\or.RPT"
                                          << "/Reports_ABC/OR.rpt";
    QTest::newRow("upper-case extension") << "\\Reports_ABC\\OR_VAT.RPT"
                                          << "/Reports_ABC/or_vat.rpt";
    // The folder is matched but the file is not there, so its name keeps the case it was given in.
    QTest::newRow("missing file kept as given") << "\\Reports_ABC\\New Export.xls"
                                                << "/Reports_ABC/New Export.xls";
    QTest::newRow("missing folder keeps the rest") << "\\NoSuch\\Or.rpt"
                                                   << "/NoSuch/Or.rpt";
    QTest::newRow("doubled separators") << "\\Reports_ABC\\\\OR.rpt"
                                        << "/Reports_ABC/OR.rpt";
}

void tst_path::resolve()
{
    QFETCH(QString, given);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Reports_ABC")));
    touch(dir.filePath(QStringLiteral("Reports_ABC/OR.rpt")));
    touch(dir.filePath(QStringLiteral("Reports_ABC/or_vat.rpt")));

    // The temporary folder's own path is turned to backslashes too, so the whole path has to be
    // converted: \tmp\x\reports_abc\or.RPT must give /tmp/x/Reports_ABC/OR.rpt.
    QString root = dir.path();
    QString windowsRoot = root;
    windowsRoot.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QCOMPARE(files::ResolvePath(windowsRoot + given), root + expected);
}

void tst_path::fileExists()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    touch(dir.filePath(QStringLiteral("ORCash.rpt")));
    QVERIFY(files::FileExists(dir.path() + QStringLiteral("\\ORCash.RPT")));
    QVERIFY(files::FileExists(dir.path() + QStringLiteral("/orcash.rpt")));
    QVERIFY(!files::FileExists(dir.path() + QStringLiteral("\\ORPharma.rpt")));
    QVERIFY(!files::FileExists(dir.path())); // a folder is not a file
    QVERIFY(!files::FileExists(QString()));
}

QTEST_GUILESS_MAIN(tst_path)
#include "tst_path.moc"
