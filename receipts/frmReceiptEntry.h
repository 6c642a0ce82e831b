#pragma once

#include "services/SavedReceiptInfo.h"
#include "services/clsOfficialReceipt.h"

#include <QColor>
#include <QDialog>
#include <functional>

class clsReceiptPrinting;
class QCheckBox;
class QLineEdit;
class QPushButton;

// "Select Receipt": reprints a saved official receipt. The number is checked against the
// saved headers when the cashier leaves the box; View records the reprint and shows the
// receipt in the modal viewer, "With LOGO" choosing the reprint layout. The dialog stays
// open for another reprint.
class frmReceiptEntry : public QDialog
{
    Q_OBJECT

public:
    explicit frmReceiptEntry(QWidget *parent = nullptr);

    QLineEdit *txtReceipt;
    QCheckBox *chkLogo;
    QPushButton *cmdView;
    QPushButton *cmdClose;

    // The focus colour for 1, the window background for anything else.
    static QColor ModeColor(int flag);

    // The receipt's payment (spCash_GetORInfo) and the payor's details (spCash_GetOtherInfo);
    // without a row nothing is kept.
    void LoadORInfo(const QString &receiptNumber);
    void LoadOtherInfo(const QString &idNumber);

    // Tests: receives the filled print job in place of printing it.
    std::function<void(clsReceiptPrinting &)> PrintReceiptOverride;

private:
    void txtReceipt_Validate(bool &Cancel);
    void cmdView_Click();

    clsOfficialReceipt m_receipt;
    // From the header on validation, then from spCash_GetORInfo.
    SavedReceiptPayment m_payment;
    // From spCash_GetOtherInfo.
    SavedReceiptPayor m_payor;
};
