/*
 * Checks that settings saved as text come back unchanged, by section and key, from an INI file.
 * Each test works on a new file: init points the settings at it for the whole process and cleanup
 * takes that back. Some tests go past the settings functions and read or write the file directly,
 * to fix the format on disk as well.
 */
#include "platform/settings/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class tst_UserSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void valuesRoundTripAsText_data();
    void valuesRoundTripAsText();
    void absentValueGivesTheDefault();
    void valuesLiveInSectionsUnderTheApplicationsTitle();
    void handEditedValueWithCommasReadsAsText();
    void testsNeverUseTheUsersOwnFile();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_file;
};

void tst_UserSettings::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_file = m_folder->filePath(QStringLiteral("user.ini"));
    settings::UseUserSettingsFile(m_file);
}

void tst_UserSettings::cleanup()
{
    // An empty path goes back to the default file, so no later code uses a path in a folder that
    // is about to be removed.
    settings::UseUserSettingsFile(QString());
}

// Most values hold characters that mean something in an INI file, such as separators, quotes or
// outer blanks, and could be lost or cut there if written as they are.
void tst_UserSettings::valuesRoundTripAsText_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("truth value") << "False";
    QTest::newRow("printer name") << "EpsonLQ580+";
    QTest::newRow("comma") << "HP LaserJet, Room 2";
    QTest::newRow("INI punctuation") << "a=b; [c] #d";
    QTest::newRow("quotes and backslash") << "\"Q\" \\\\server\\lq";
    QTest::newRow("outer blanks") << "  padded  ";
    QTest::newRow("non-ASCII") << QStringLiteral("Impresora Ñandú");
    QTest::newRow("empty") << "";
}

void tst_UserSettings::valuesRoundTripAsText()
{
    QFETCH(QString, value);
    QVERIFY(settings::SaveSetting(QStringLiteral("Settings"), QStringLiteral("PrinterName"),
                                  value));
    // The default differs from every value in the table, so the empty row also proves that a saved
    // empty text is not taken for an absent one.
    QCOMPARE(settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("PrinterName"),
                                  QStringLiteral("absent")),
             value);
}

void tst_UserSettings::absentValueGivesTheDefault()
{
    QCOMPARE(settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("Printing"),
                                  QStringLiteral("True")),
             QStringLiteral("True"));
    // The same key in another section must not answer for this one.
    QVERIFY(settings::SaveSetting(QStringLiteral("Other"), QStringLiteral("Printing"),
                                  QStringLiteral("False")));
    QCOMPARE(settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("Printing"),
                                  QStringLiteral("True")),
             QStringLiteral("True"));
    QCOMPARE(settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("PrinterName")),
             QString());
}

void tst_UserSettings::valuesLiveInSectionsUnderTheApplicationsTitle()
{
    QCOMPARE(settings::ApplicationTitle(), QStringLiteral("Cashier System"));
    QVERIFY(settings::SaveSetting(QStringLiteral("Settings"), QStringLiteral("Printing"),
                                  QStringLiteral("True")));
    QVERIFY(settings::SaveSetting(QStringLiteral("Settings"), QStringLiteral("PrinterName"),
                                  QStringLiteral("EpsonLX300+")));
    QCOMPARE(settings::UserSettingsFile(), m_file);

    QFile file(m_file);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is read right after saving, so SaveSetting must have written it by the time it
    // returns. Printing was saved first but stands second: the keys are in alphabetical order.
    QCOMPARE(QString::fromUtf8(file.readAll()).trimmed().split(QLatin1Char('\n')),
             QStringList({"[Settings]", "PrinterName=EpsonLX300+", "Printing=True"}));
}

void tst_UserSettings::handEditedValueWithCommasReadsAsText()
{
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QSettings reads an unquoted comma in an INI value as a list separator. The value must still
    // arrive as one text.
    file.write("[Settings]\nPrinterName=HP,Room 2\n");
    file.close();
    QCOMPARE(settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("PrinterName")),
             QStringLiteral("HP,Room 2"));
}

void tst_UserSettings::testsNeverUseTheUsersOwnFile()
{
    QVERIFY(qEnvironmentVariableIsSet("CASHIER_TEST"));
    // Drops the file that init chose, so that the default one is tested.
    settings::UseUserSettingsFile(QString());
    const QString file = settings::UserSettingsFile();
    QVERIFY(file.startsWith(QDir::tempPath()));
    QVERIFY(!file.startsWith(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
    // The default file must also be usable, not just lie in the right place.
    QVERIFY(settings::SaveSetting(QStringLiteral("Settings"), QStringLiteral("Printing"),
                                  QStringLiteral("False")));
    QCOMPARE(settings::GetSetting(QStringLiteral("Settings"), QStringLiteral("Printing")),
             QStringLiteral("False"));
}

QTEST_GUILESS_MAIN(tst_UserSettings)
#include "tst_usersettings.moc"
