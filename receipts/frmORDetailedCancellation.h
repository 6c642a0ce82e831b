#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

class ctlAnimation;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "OR Detailed Cancellation": takes back single lines of a saved receipt. The ticked
// lines are adjusted in one transaction on a connection of the screen's own, opened like
// the common one for that adjustment and closed after it; the common connection is never
// replaced, so other screens and open transactions keep theirs.
class frmORDetailedCancellation : public QWidget
{
    Q_OBJECT

public:
    // The list's columns; the last ones hold the line's own fields, one column each.
    enum Column {
        ColIDNum = 0, // "Adm #", the line's text
        ColRevenueID,
        ColItemID,
        ColDescription,
        ColAmount,
        ColUserID,
        ColRoomID,
        ColTransType,
        ColHospNum,
        ColDiscountType,
        ColGroupCode,
        ColNetFP,
        ColVatFP,
        ColDoctorID,
        ColQuantity,
        ColChargeSlip,
        ColCashIDNum,
        ColTaxWithHeld,
        ColPFTaken,
        ColVTax, // hidden
        ColumnCount
    };

    explicit frmORDetailedCancellation(QWidget *parent = nullptr);

    void InitDetailColumns();
    void LoadDetails();

    QGroupBox *Frame1;
    QLineEdit *txtORNumber;
    QLineEdit *txtReceivedFrom;
    QGroupBox *Frame4;
    QCheckBox *chkSelectAll;
    QTreeWidget *grdDetails;
    QList<QIcon> ImageList3;
    ctlAnimation *Animation1; // search
    ctlAnimation *Animation2; // delete
    QPushButton *cmdCancel[2] = {nullptr, nullptr}; // only index 1 exists
    QPushButton *cmdClose;

    // What the last load kept of the receipt.
    QString ORNumber; // as typed
    QString IDNum;
    QString HospNum;
    QString GroupCode; // of the line being adjusted

protected:
    void changeEvent(QEvent *event) override;

private:
    void Form_Activate();
    void txtORNumber_Validate(bool &Cancel);
    void chkSelectAll_Click();
    void grdDetails_ColumnClick(int column);
    void cmdCancel_Click(int index);
    void loadReceipt();
    void adjustTaggedLines(const QString &number);

    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_modalOver = false; // a box or dialog of ours took the activation
};
