/*
 * Looks up one receipt line by its number, shows it in the fields, and writes the tick box
 * straight into a bill table whenever the user clicks it. A successful look-up fills the fields
 * and copies the line's three keys into members. The click handler writes only while m_loaded is
 * true, and takes its keys from those copies, not from the boxes on screen. Typing a different
 * number or starting a new entry drops m_loaded, so a look-up has to succeed again before a click
 * writes anything.
 */
#include "TaxWithheldPage.h"

#include "LookupFields.h"
#include "clsOR.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/Module1.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TaxWithheldPage::TaxWithheldPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TaxWithheldPage"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    layout->addLayout(fields);

    txtOR = lookupfields::Field(this, "txtOR");
    cmdOR = lookupfields::LookupButton(this, "cmdOR");
    txtORDoctor = lookupfields::Field(this, "txtORDoctor");
    txtORAmount = lookupfields::Field(this, "txtORAmount");
    txtORDoctorID = lookupfields::Field(this, "txtORDoctorID");
    txtORDate = lookupfields::Field(this, "txtORDate");
    txtORIDNum = lookupfields::Field(this, "txtORIDNum");
    lookupfields::AddRows(fields,
                          {{"OR Number :", txtOR},
                           {"Doctor :", txtORDoctor},
                           {"Amount :", txtORAmount},
                           {"Doctor ID :", txtORDoctorID},
                           {"Date Issued :", txtORDate},
                           {"IDNum :", txtORIDNum}},
                          6);
    fields->addWidget(cmdOR, 0, 2);

    chkWTax = new QCheckBox(QStringLiteral("EXCLUDE WITHHOLDING TAX FOR THE ENTERED TRANSACTION"),
                            this);
    chkWTax->setObjectName(QStringLiteral("chkWTax"));
    chkWTax->setFont(ui::BoldFont(chkWTax, chkWTax->font().pointSizeF()));
    ui::SetTextColor(chkWTax, Qt::red);
    layout->addWidget(chkWTax);
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    cmdClear = new QPushButton(QStringLiteral("Tag New Entry"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    buttons->addWidget(cmdClear);
    // A new entry starts over: the number being left need not be found first.
    ui::SetCausesValidation(cmdClear, false);
    layout->addStretch();

    lookupfields::LookUpOnLeaving(txtOR, [this] { return LookUpReceipt(false); });
    // Another number typed over the loaded one unloads the line: a change of the box
    // then never marks the line of another receipt.
    connect(txtOR, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (text != m_orNum)
            m_loaded = false;
    });
    connect(cmdOR, &QPushButton::clicked, this, [this] { LookUpReceipt(true); });
    // clicked: the user's changes only, never those made from code.
    connect(chkWTax, &QCheckBox::clicked, this, [this] { chkWTax_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
}

bool TaxWithheldPage::LookUpReceipt(bool fromButton)
{
    clsOR receipt;
    bool taken = false;
    try {
        taken = receipt.Validate(txtOR->text());
    } catch (const std::exception &e) {
        lookupfields::ShowDatabaseError(e);
    }
    // A look-up that fails or takes nothing leaves the fields, the keys and m_loaded as they were.
    if (!taken)
        return false;
    txtOR->setText(receipt.ORNum());
    txtORDoctor->setText(receipt.Doctor());
    txtORAmount->setText(db::PlainText(receipt.Amount()));
    txtORDoctorID->setText(receipt.DoctorID());
    txtORDate->setText(receipt.DateIssue());
    txtORIDNum->setText(receipt.IDNum());
    chkWTax->setChecked(receipt.WTaxYN());
    m_idNum = receipt.IDNum();
    m_orNum = receipt.ORNum();
    m_doctorId = receipt.DoctorID();
    // The update matches on all three keys, so a line with an empty one is shown but counts as not
    // loaded, and clicks on the box are not written.
    m_loaded = !m_idNum.isEmpty() && !m_orNum.isEmpty() && !m_doctorId.isEmpty();
    if (fromButton)
        txtOR->setFocus();
    return true;
}

void TaxWithheldPage::chkWTax_Click()
{
    // With no line loaded the box still changes on screen, but no row is touched.
    if (!m_loaded)
        return;
    const bool ticked = chkWTax->isChecked();
    // The form of the patient number chooses the table: 12345 goes to tbBillDailyBill, while a
    // number with other text in it, such as 12345B, goes to tbBillOpDailyOut.
    const QString table = Module1::IsNumeric(m_idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                                                      : QStringLiteral("Billing..tbBillOpDailyOut");
    try {
        ui::Hourglass hourglass;
        // Only the table name, one of the two literals above, is put into the text; the mark and
        // the keys travel as parameters. The receipt number is matched against RefNum and the
        // doctor ID against ItemID.
        shell::CommonConnection().Execute(
                QStringLiteral("UPDATE %1 SET WTaxYN = ? WHERE IDNum = ? AND RefNum = ? AND "
                               "ItemID = ?")
                        .arg(table),
                {ticked ? QStringLiteral("1") : QStringLiteral("0"), m_idNum, m_orNum, m_doctorId});
    } catch (const std::exception &e) {
        // The stored mark is unchanged: so is the box.
        chkWTax->setChecked(!ticked);
        lookupfields::ShowDatabaseError(e);
    }
}

void TaxWithheldPage::cmdClear_Click()
{
    // clear() does not emit textEdited, so the handler that unloads the line on typing does not
    // run here and the flag has to be dropped by hand. The key copies keep their old values, which
    // the click handler does not reach while the flag is false.
    m_loaded = false;
    for (QLineEdit *box : {txtOR, txtORDoctor, txtORAmount, txtORDoctorID, txtORDate, txtORIDNum})
        box->clear();
    chkWTax->setChecked(false);
    txtOR->setFocus();
}
