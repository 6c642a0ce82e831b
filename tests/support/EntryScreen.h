#pragma once

// The payment-entry screens as the entry tests drive them: the cash-transaction screen, or
// any registered entry screen by name, so one case can run over several screens.

#include "entry/Screens.h"
#include "entry/frmDataEntry.h"
#include "entry/frmDataEntryNew.h"
#include "entry/frmManualOREntry.h"
#include "shell/ScreenRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

// The registered entry screens a shared case runs on; each screen is added here by the
// issue that registers it.
inline QStringList EntryScreenNames()
{
    return {QStringLiteral("frmDataEntry"), QStringLiteral("frmDataEntryNew"),
            QStringLiteral("frmTemporaryReceipt"), QStringLiteral("frmManualOREntry")};
}

// A "screen" data column with a row per screen of the list.
inline void AddScreenColumn(const QStringList &names)
{
    QTest::addColumn<QString>("screen");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// The entry screens that keep every rule of the cash screen but how a receipt gets its
// number: a whole test of the cash screen's rules runs on each.
inline QStringList CashRuleScreenNames()
{
    return {QStringLiteral("frmDataEntry"), QStringLiteral("frmDataEntryNew")};
}

// The global "screen" column of such a test, from its initTestCase_data.
inline void AddCashRuleScreenRows()
{
    AddScreenColumn(CashRuleScreenNames());
}

// The screen a case runs on: the row of the test's global "screen" column, in a test whose
// initTestCase_data calls AddCashRuleScreenRows.
inline QString ScreenUnderTest()
{
    QFETCH_GLOBAL(QString, screen);
    return screen;
}

// The screen a case opens where its own rows name screens: the cash screen's name stands
// for the screen under test (the cash screen or a sister that shares its rules).
inline QString ScreenOrUnderTest(const QString &name)
{
    return name == QLatin1String("frmDataEntry") ? ScreenUnderTest() : name;
}

// What the number field shows on the screen under test where the cash screen shows
// `number`: a screen whose number is drawn at the save shows none.
inline QString ShownNumber(const QString &number)
{
    return ScreenUnderTest() == QLatin1String("frmDataEntryNew") ? QString() : number;
}

// The screen under test is the sequenced-number one (numbers drawn in the save).
inline bool OnSequencedScreen()
{
    return ScreenUnderTest() == QLatin1String("frmDataEntryNew");
}

// The number a whole save on the screen under test gives its receipt where the cash screen
// gives `number`: the sequence's `drawn` (42 is the first once the test has set it to 41).
inline QString SavedNumber(const QString &number, int drawn = 42)
{
    return OnSequencedScreen() ? QStringLiteral("OR%1A").arg(drawn, 7, 10, QLatin1Char('0'))
                               : number;
}

// The terminal's main counter after one save from `before`: a drawn number leaves it.
inline QString CounterAfterASave(const QString &before, const QString &after)
{
    return OnSequencedScreen() ? before : after;
}

// What the records of the screen under test carry of a back date typed in the receipt
// information: the sequenced-number screen's none.
inline QString RecordedBackDateOf(const QString &typed)
{
    return OnSequencedScreen() ? QString() : typed;
}

// A "screen" data column with a row per entry screen, for a case that has no data of its
// own.
inline void AddEntryScreenRows()
{
    AddScreenColumn(EntryScreenNames());
}

// The entry screens of official receipts (all but the temporary receipt's): a case of the
// official receipt's rules runs on each, with a screen's own values where it differs.
inline QStringList OfficialReceiptScreenNames()
{
    return {QStringLiteral("frmDataEntry"), QStringLiteral("frmDataEntryNew"),
            QStringLiteral("frmManualOREntry")};
}

// A "screen" data column with a row per official-receipt screen.
inline void AddOfficialReceiptScreenRows()
{
    AddScreenColumn(OfficialReceiptScreenNames());
}

// A row of a case's data for one screen: its "screen" column filled, named after both.
inline QTestData &AddScreenRow(const QString &screen, const char *name)
{
    return QTest::newRow(qPrintable(screen + QStringLiteral(": ") + QLatin1String(name))) << screen;
}

// Shown, active and on the payment code without running its click; null when the window
// never became active.
template<class Screen>
std::unique_ptr<Screen> ShowOnPaymentCode(std::unique_ptr<Screen> screen,
                                          const QString &paymentCode)
{
    if (!screen)
        return nullptr;
    screen->show();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return nullptr;
    screen->IgnorePaymentCodeClick = true;
    screen->cboPaymentCode->setCurrentIndex(screen->cboPaymentCode->findText(paymentCode));
    screen->IgnorePaymentCodeClick = false;
    return screen;
}

// The registered entry screen of that name (registered here when the registry was
// cleared), loaded and not shown; null when it is not an entry screen.
inline std::unique_ptr<PaymentEntry> MakeEntryScreen(const QString &name, QWidget *parent = nullptr)
{
    ScreenRegistry &registry = ScreenRegistry::Instance();
    if (!registry.Contains(name))
        RegisterEntryScreens();
    QWidget *made = registry.Create(name, parent);
    auto *screen = qobject_cast<PaymentEntry *>(made);
    if (!screen)
        delete made;
    return std::unique_ptr<PaymentEntry>(screen);
}

// The same shown and active on the payment code.
inline std::unique_ptr<PaymentEntry> OpenEntryScreenOn(const QString &name,
                                                       const QString &paymentCode)
{
    return ShowOnPaymentCode(MakeEntryScreen(name), paymentCode);
}

// The screen under test, loaded and not shown.
inline std::unique_ptr<PaymentEntry> MakeScreenUnderTest(QWidget *parent = nullptr)
{
    return MakeEntryScreen(ScreenUnderTest(), parent);
}

// The screen under test shown and active on the payment code.
inline std::unique_ptr<PaymentEntry> OpenScreenUnderTestOn(const QString &paymentCode)
{
    return OpenEntryScreenOn(ScreenUnderTest(), paymentCode);
}

// The cash-transaction screen shown and active on the payment code.
inline std::unique_ptr<frmDataEntry> OpenDataEntryOn(const QString &paymentCode)
{
    return ShowOnPaymentCode(std::make_unique<frmDataEntry>(), paymentCode);
}

// Types the text into the field and leaves it with Tab; true when the field let go.
inline bool TypeAndLeave(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->setText(text);
    QTest::keyClick(field, Qt::Key_Tab);
    return QApplication::focusWidget() != field;
}

// Chooses the payment code as the cashier does: the entry that begins with the two letters.
inline void SelectPaymentCode(PaymentEntry &screen, const QString &code)
{
    for (int i = 0; i < screen.cboPaymentCode->count(); ++i)
        if (screen.cboPaymentCode->itemText(i).startsWith(code))
            screen.cboPaymentCode->setCurrentIndex(i);
}
