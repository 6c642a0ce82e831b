/*
 * Checks the colour, twip and number-text helpers of ui against known results. A _data slot fills
 * the rows that the slot of the same base name fetches, one call per row; the other two slots
 * build their own widgets or switch the default locale. That locale is shared by the whole
 * process, so the number checks run in a fixed order and end by setting the C locale again.
 */
#include "platform/ui/Display.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QTest>

class tst_Display : public QObject
{
    Q_OBJECT

private slots:
    void colorValues_data();
    void colorValues();
    void backColorOfFields();
    void twips_data();
    void twips();
    void regionalNumbers();
};

void tst_Display::colorValues_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("color");

    const QPalette palette = QApplication::palette();
    // Red sits in the lowest byte and blue in the third: 0x00FFFF00 splits into blue FF, green FF
    // and red 00, which is QColor(0, 255, 255).
    QTest::newRow("focus colour, BGR order") << quint32(0x00FFFF00) << QColor(0, 255, 255);
    QTest::newRow("red") << quint32(0x000000FF) << QColor(255, 0, 0);
    QTest::newRow("light yellow") << quint32(0x00C0FFFF) << QColor(255, 255, 192);
    QTest::newRow("light grey") << quint32(0x00E0E0E0) << QColor(224, 224, 224);
    QTest::newRow("dark green") << quint32(0x00076F02) << QColor(2, 111, 7);
    // From here the top bit is set and the value selects a palette role, so the expected colour is
    // read from the palette in use.
    QTest::newRow("window background") << quint32(0x80000005) << palette.color(QPalette::Base);
    QTest::newRow("window text") << quint32(0x80000008) << palette.color(QPalette::Text);
    QTest::newRow("tooltip background")
            << quint32(0x80000018) << palette.color(QPalette::ToolTipBase);
}

void tst_Display::colorValues()
{
    QFETCH(quint32, value);
    QFETCH(QColor, color);
    QCOMPARE(ui::Color(value), color);
}

void tst_Display::backColorOfFields()
{
    QLineEdit text;
    QComboBox list;
    const QColor cyan = ui::Color(ui::FocusBackColor);
    ui::SetBackColor(&text, cyan);
    ui::SetBackColor(&list, cyan);
    QCOMPARE(ui::BackColor(&text), cyan);
    QCOMPARE(ui::BackColor(&list), cyan);
    QCOMPARE(list.palette().color(QPalette::Button), cyan); // the face of a closed list
}

void tst_Display::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("field width") << 1215 << 81;
    QTest::newRow("button left") << 2895 << 193;
    QTest::newRow("below half a pixel") << 7 << 0;
    // At 15 twips a pixel, 7 gives 0.47 and rounds to 0, while 8 gives 0.53 and rounds to 1.
    QTest::newRow("half a pixel and more") << 8 << 1;
    QTest::newRow("dialog") << 9255 << 617;
}

void tst_Display::twips()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(ui::TwipsToPixels(twips), pixels);
    // The round trip starts from pixels because twips lose their remainder: 8 twips become 1
    // pixel, which goes back to 15.
    QCOMPARE(ui::TwipsToPixels(ui::PixelsToTwips(pixels)), pixels);
}

// Under no regional settings (the C locale) and under English ones: grouping, two decimals.
void tst_Display::regionalNumbers()
{
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(locale);
        QCOMPARE(ui::RegionalNumberText(1234.5), QStringLiteral("1,234.50"));
        QCOMPARE(ui::RegionalNumberText(-1250000.125), QStringLiteral("-1,250,000.13"));
        QCOMPARE(ui::RegionalNumberText(0), QStringLiteral("0.00"));
        // A value that rounds to zero must not keep its minus sign.
        QCOMPARE(ui::RegionalNumberText(-0.001), QStringLiteral("0.00"));
    }
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(ui::RegionalNumberText(1234.5), QStringLiteral("1.234,50"));
    QLocale::setDefault(QLocale::c());
}

QTEST_MAIN(tst_Display)
#include "tst_display.moc"
