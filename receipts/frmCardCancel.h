#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Card Transaction Maintenance": cancels or adjusts a card transaction of the "CC"
// series. The four procedures of a change run in one transaction on a connection of
// their own, so none takes effect unless all do.
class frmCardCancel : public QDialog
{
    Q_OBJECT

public:
    explicit frmCardCancel(QWidget *parent = nullptr);

    // The typed transaction number as it is looked up: trimmed, "CC" put in front when
    // missing, digits after it padded to six.
    static QString TransactionNumber(const QString &typed);

    void ShowCardReceiptDetails(const QString &number);
    // 0 cancels, 1 adjusts; shows its own messages.
    void CancelOrAdjustCardReceipt(int index);
    // Posts a late transaction to the receivables; nothing in the program calls it yet.
    // Database errors rise.
    void PostLateReceivable(const QString &idNum, const QString &reference);

    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    QLineEdit *txtCutOffDate;
    QLineEdit *txtCardType;
    QLineEdit *txtReceivedFrom;
    QGroupBox *fraReceiptDetails;
    QTreeWidget *lvwDetails;
    QPushButton *cmdCancel[2];
    QPushButton *cmdClose;

private:
    void txtSearch_Validate(bool &Cancel);
    void cmdCancel_Click(int index);
    void enableActions(bool enabled);
};
