#include "TaxWithheldPage.h"

#include "CodeField.h"
#include "clsOR.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(150);
    return box;
}

void showDatabaseError(const std::exception &e)
{
    ui::MsgBox(CommandGuard::ErrorText(e), ui::OKOnly | ui::Critical);
}

} // namespace

TaxWithheldPage::TaxWithheldPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TaxWithheldPage"));
    auto *layout = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    layout->addLayout(fields);

    txtOR = field(this, "txtOR");
    cmdOR = new QPushButton(QStringLiteral("..."), this);
    cmdOR->setObjectName(QStringLiteral("cmdOR"));
    // The look-up runs once: leaving the field would run it a second time.
    cmdOR->setFocusPolicy(Qt::NoFocus);
    txtORDoctor = field(this, "txtORDoctor");
    txtORAmount = field(this, "txtORAmount");
    txtORDoctorID = field(this, "txtORDoctorID");
    txtORDate = field(this, "txtORDate");
    txtORIDNum = field(this, "txtORIDNum");
    const struct
    {
        const char *label;
        QLineEdit *box;
    } rows[] = {{"OR Number :", txtOR},       {"Doctor :", txtORDoctor},
                {"Amount :", txtORAmount},    {"Doctor ID :", txtORDoctorID},
                {"Date Issued :", txtORDate}, {"IDNum :", txtORIDNum}};
    int line = 0;
    for (const auto &row : rows) {
        fields->addWidget(new QLabel(QLatin1String(row.label), this), line, 0);
        fields->addWidget(row.box, line, 1);
        if (row.box != txtOR) {
            row.box->setReadOnly(true);
            row.box->setFocusPolicy(Qt::ClickFocus);
        }
        ++line;
    }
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

    CodeFieldKeys(txtOR);
    ui::OnValidate(txtOR, [this](bool &Cancel) {
        if (txtOR->text().isEmpty())
            return;
        bool found = false;
        LookUpReceipt(false, &found);
        Cancel = !found;
    });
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

void TaxWithheldPage::LookUpReceipt(bool fromButton, bool *found)
{
    clsOR receipt;
    bool taken = false;
    try {
        taken = receipt.Validate(txtOR->text());
    } catch (const std::exception &e) {
        showDatabaseError(e);
    }
    if (found)
        *found = taken;
    if (!taken)
        return;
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
    m_loaded = !m_idNum.isEmpty() && !m_orNum.isEmpty() && !m_doctorId.isEmpty();
    if (fromButton)
        txtOR->setFocus();
}

void TaxWithheldPage::chkWTax_Click()
{
    if (!m_loaded)
        return;
    const bool ticked = chkWTax->isChecked();
    const QString table = Module1::IsNumeric(m_idNum) ? QStringLiteral("Billing..tbBillDailyBill")
                                                      : QStringLiteral("Billing..tbBillOpDailyOut");
    try {
        ui::Hourglass hourglass;
        shell::CommonConnection().Execute(
                QStringLiteral("UPDATE %1 SET WTaxYN = ? WHERE IDNum = ? AND RefNum = ? AND "
                               "ItemID = ?")
                        .arg(table),
                {ticked ? QStringLiteral("1") : QStringLiteral("0"), m_idNum, m_orNum, m_doctorId});
    } catch (const std::exception &e) {
        // The stored mark is unchanged: so is the box.
        chkWTax->setChecked(!ticked);
        showDatabaseError(e);
    }
}

void TaxWithheldPage::cmdClear_Click()
{
    m_loaded = false;
    for (QLineEdit *box : {txtOR, txtORDoctor, txtORAmount, txtORDoctorID, txtORDate, txtORIDNum})
        box->clear();
    chkWTax->setChecked(false);
    txtOR->setFocus();
}
