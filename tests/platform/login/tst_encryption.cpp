// The password scrambler: the stored form other programs of the suite read, and the
// installation settings that give its key and start value.
#include "platform/login/modEncryption.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace modEncryption;

namespace {
const QString E = QStringLiteral("E");
const QString D = QStringLiteral("D");
// With this key and a start of 0 the codes come out small: "A" gives 0 and "K" gives 10, which the
// padding rows need.
const QString Key = QStringLiteral("ABCDEFGHIJKLM");
const QString Demo = QStringLiteral("RIVERSIDEDEMO");
} // namespace

class tst_encryption : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Truncates first, so nothing of the previous row's settings is left. The file is flushed and
    // closed when f goes out of scope, before the caller reads the settings.
    void writeIni(const QByteArray &text)
    {
        QFile f(m_dir.filePath(QStringLiteral("cashier.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("CASHIER_INI", m_dir.filePath(QStringLiteral("cashier.ini")).toLocal8Bit());
        // The demo data's values, as the program sets them for its demo folder.
        QFile demo(m_dir.filePath(QStringLiteral("demo-security.ini")));
        QVERIFY(demo.open(QIODevice::WriteOnly));
        // The same key and start value that the "demo values" rows of settings_data expect back.
        demo.write("[Security]\nPasswordKey=" + Demo.toLatin1() + "\nPasswordStart=90\n");
        demo.close();
        SetDemoSettingsFile(demo.fileName());
    }

    void scrambles_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("scrambled");

        // The first pair is the start value itself in hexadecimal, 90 = 5A, so even an empty text
        // gives two characters.
        QTest::newRow("empty text: the start pair alone") << Key << "" << 90 << "5A";
        QTest::newRow("small start value") << Key << "" << 7 << " 7";
        // Each character is added to the previous pair's value modulo 255 and then XORed with its
        // key letter. Here (65 + 0) XOR 65 = 0, written as a blank and 0 to keep the pair two
        // wide.
        QTest::newRow("zero is a blank and 0") << Key << "A" << 0 << " 0 0";
        QTest::newRow("ten is a blank and A") << Key << "K" << 0 << " 0 A";
        // (255 + 1) mod 255 = 1; modulo 256 would give 0 and the pair 41
        QTest::newRow("sum wraps modulo 255") << Key << QString(QChar(0xFF)) << 1 << " 140";
        // The first step is 99 + 90 = 189, XOR 82 ("R") = 239 = EF. The next is 97 + 239 = 336,
        // modulo 255 = 81, XOR 73 ("I") = 24 = 18. Each pair thus depends on the ones before it.
        QTest::newRow("demo cashier") << Demo << "cashier" << 90 << "5AEF18DD 33EF02A";
        QTest::newRow("demo supervisor") << Demo << "supervisor" << 90 << "5A9F5C9A45E5 F31E015C3";
        // The 14th character goes back to the key's first letter: 110 + 123 = 233, XOR 82 ("R") =
        // 187 = BB.
        QTest::newRow("longer than the key")
                << Demo << "abcdefghijklmn" << 90 << "5AE9 53EE71FD6779B40EE1FC67BBB";
        // The character's Windows-1252 code is what counts: 241 + 90 = 331, modulo 255 = 76, XOR
        // 82 = 30 = 1E.
        QTest::newRow("n with tilde is 241") << Demo << QStringLiteral("ñ") << 90 << "5A1E";
        QTest::newRow("euro sign is 128") << Demo << QStringLiteral("€") << 90 << "5A88";
    }

    void scrambles()
    {
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(QString, scrambled);
        QCOMPARE(EncryptDecrypt(E, key, text, quint8(start)), scrambled);
        // One pair for the start value and one for each character, so "cashier" takes 16. A pair
        // written without its blank would shift the ones behind it.
        QCOMPARE(EncryptDecrypt(E, key, text, quint8(start)).size(), 2 + 2 * text.size());
    }

    void fourteenthCharacterReusesTheFirstKeyLetter()
    {
        const QString text = QStringLiteral("abcdefghijklmn");
        const QString scrambled = EncryptDecrypt(E, Demo, text, 90);
        // Lengthening the 13-letter key by its own first letter changes nothing, since position 14
        // gets that letter either way. With a "Z" there the last pair differs.
        QCOMPARE(EncryptDecrypt(E, Demo + Demo.left(1), text, 90), scrambled);
        QVERIFY(EncryptDecrypt(E, Demo + QStringLiteral("Z"), text, 90) != scrambled);
        // up to the 13th character the key's length makes no difference
        QCOMPARE(EncryptDecrypt(E, Demo + QStringLiteral("Z"), text.left(13), 90),
                 scrambled.left(28));
    }

    void unscrambleUndoesScramble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::newRow("empty") << "" << 90;
        QTest::newRow("word") << "cashier" << 90;
        QTest::newRow("small start") << "Pass word 1" << 3;
        QTest::newRow("longer than the key") << "a much longer password than the key" << 200;
        // "ÿ" is code 255, which adds nothing modulo 255. Unscrambling must therefore read a
        // difference of zero as 255 and not as character 0.
        QTest::newRow("Windows-1252 letters") << QStringLiteral("Muñoz€ŠÿŸ") << 90;
        // Scrambles to " 0 0 9", so "D" has to accept pairs that begin with a blank.
        QTest::newRow("pairs below 16") << "AK" << 0;
    }

    void unscrambleUndoesScramble()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        const QString scrambled = EncryptDecrypt(E, Key, text, quint8(start));
        QCOMPARE(EncryptDecrypt(D, Key, scrambled), text);
        QCOMPARE(EncryptDecrypt(D, Key, scrambled, 17), text); // "D" reads its start pair
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("lower-case mode") << "e" << Key << "abc";
        QTest::newRow("other mode") << "X" << Key << "abc";
        QTest::newRow("empty mode") << "" << Key << "abc";
        QTest::newRow("empty key") << "E"
                                   << ""
                                   << "abc";
        QTest::newRow("outside Windows-1252") << "E" << Key << QStringLiteral("abcд");
        QTest::newRow("emoji") << "E" << Key << QStringLiteral("ab😀");
        QTest::newRow("D of an odd length") << "D" << Key << "5A1";
        QTest::newRow("D of no hexadecimal") << "D" << Key << "5AZZ";
    }

    void refuses()
    {
        QFETCH(QString, mode);
        QFETCH(QString, key);
        QFETCH(QString, text);
        // QCOMPARE takes a null and an empty QString as equal, so this pins an empty result and
        // not a null one. For "E" that is unambiguous, because even an empty text scrambles to two
        // characters.
        QCOMPARE(EncryptDecrypt(mode, key, text, 90), QString());
    }

    void passwordTextProblem()
    {
        QVERIFY(PasswordTextProblem(QStringLiteral("Muñoz-2024!")).isEmpty());
        // The message never shows the character: it is part of the password.
        const QString problem = PasswordTextProblem(QStringLiteral("ab😀c"));
        QVERIFY(!problem.isEmpty());
        QVERIFY(!problem.contains(QStringLiteral("😀")));
        // The emoji is two UTF-16 units, D83D and DE00, so the first half is looked for on its own
        // as well.
        QVERIFY(!problem.contains(QChar(0xD83D)));
        QVERIFY(!PasswordTextProblem(QStringLiteral("дом")).isEmpty());
    }

    void settings_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("start");
        QTest::newRow("no settings: demo values") << QByteArray() << true << Demo << 90;
        QTest::newRow("a file naming no database: demo values")
                << QByteArray("[Printing]\nPrintToPdf=/tmp\n") << true << Demo << 90;
        // Naming a database ends the fallback to the demo values: without its own [Security] the
        // installation has no valid settings.
        QTest::newRow("a database named: no demo values")
                << QByteArray("[Database]\nDataFolder=/var/lib/cashier\n") << false << "" << 0;
        QTest::newRow("odbc: no demo values")
                << QByteArray("[Database]\nBackend=odbc\nConnectionString=DSN=x\n") << false << ""
                << 0;
        QTest::newRow("a database and its own values")
                << QByteArray("[Database]\nDataFolder=/var/lib/cashier\n[Security]\n"
                              "PasswordKey=QWERTYUIOPASD\nPasswordStart=0\n")
                << true << "QWERTYUIOPASD" << 0;
        QTest::newRow("own values")
                << QByteArray("[Security]\nPasswordKey=QWERTYUIOPASD\nPasswordStart=7\n") << true
                << "QWERTYUIOPASD" << 7;
        // A value that is present but wrong makes the settings invalid. The demo key does not step
        // in for it, although no database is named.
        QTest::newRow("key too short")
                << QByteArray("[Security]\nPasswordKey=ABC\n") << false << "" << 0;
        QTest::newRow("key not upper case")
                << QByteArray("[Security]\nPasswordKey=abcdefghijklm\n") << false << "" << 0;
        QTest::newRow("start beyond a byte")
                << QByteArray("[Security]\nPasswordStart=256\n") << false << "" << 0;
        // The start value is read as decimal: 5A is refused here although it is how 90 looks in
        // the scrambled text.
        QTest::newRow("start not a number")
                << QByteArray("[Security]\nPasswordStart=5A\n") << false << "" << 0;
    }

    void settings()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, valid);
        QFETCH(QString, key);
        QFETCH(int, start);
        writeIni(ini);
        // The file changes with every row, so the settings have to be read afresh here; values
        // kept from an earlier row would fail the comparison.
        const PasswordScrambling s = PasswordScrambling::FromInstallation();
        QCOMPARE(s.IsValid(), valid);
        if (valid) {
            QCOMPARE(s.Key, key);
            QCOMPARE(int(s.Start), start);
            QCOMPARE(*ScramblePassword(QStringLiteral("cashier")),
                     EncryptDecrypt(E, key, QStringLiteral("cashier"), quint8(start)));
            // Without a start argument the installation's value is used, so both calls must agree.
            QCOMPARE(EncryptDecrypt(E, key, QStringLiteral("x")),
                     EncryptDecrypt(E, key, QStringLiteral("x"), quint8(start)));
        } else {
            QVERIFY(s.Problem.contains(QStringLiteral("Security/Password")));
            QString problem;
            QVERIFY(!ScramblePassword(QStringLiteral("cashier"), &problem));
            QCOMPARE(problem, s.Problem);
            // The key passed in is good, but the start value would have to come from the invalid
            // settings, so the result is empty.
            QCOMPARE(EncryptDecrypt(E, Key, QStringLiteral("x")), QString());
        }
    }
};

QTEST_GUILESS_MAIN(tst_encryption)
#include "tst_encryption.moc"
