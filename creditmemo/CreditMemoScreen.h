#pragma once

// The credit-memo screens share one core: the number field with its two modes (official
// receipt or credit advice), the loading of a receipt or advice, the 35-column grid of the
// lines to return, Clear and Close. What sets a sister screen apart is its policy.

#include <QDialog>
#include <QString>

class ctlGrid;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace creditmemo {
// Centres the window on its owner's window, or on the screen when the owner is not shown.
void CenterOnOwner(QWidget *window, QWidget *owner);
// A label with its object name ("lblLabel(1)").
QLabel *NamedLabel(const QString &name, const QString &caption);
} // namespace creditmemo

struct CreditMemoPolicy
{
    QString ScreenName; // the registry's name, also the object name
    QString Caption; // as designed; the opener replaces it
    int WidthTwips = 0;
    int HeightTwips = 0;
    QString GridName; // the grid's object name
    QString ModeFrameName; // the frame of the two mode options
    QString DetailsFrameName;
    QString DetailsCaption;
    bool NumberFontBold = true;
    bool OpensInORMode = false;
    bool ProcessButtonsEnabledAtOpening = true;
    // Close waits for the validation of the field being left (a refused number keeps the
    // screen open).
    bool CloseValidates = true;
    // Enter in "Received From" goes to the grid's item column, else to the next field.
    bool ReceivedFromEntersGrid = true;
    // Advices of other revenue codes than "PH" are refused.
    bool PharmacyAdvicesOnly = false;
};

class CreditMemoScreen : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Caller MEMBER Caller)
    Q_PROPERTY(QString ORNumber MEMBER ORNumber)
    Q_PROPERTY(QString CutOffDate MEMBER CutOffDate)
    Q_PROPERTY(QString ReceivedFrom MEMBER ReceivedFrom)
    Q_PROPERTY(QString Query MEMBER Query)
    Q_PROPERTY(bool CancelMode MEMBER CancelMode)

public:
    // The grid's columns as the processing reads and writes them.
    enum Column {
        ColORNumber = 1,
        ColRevenueID = 2,
        ColChargeSlip = 3,
        ColItemID = 4,
        ColDescription = 5,
        ColQuantityRec = 6,
        ColQuantityRet = 7,
        ColAmount = 8,
        ColDiscount = 9,
        ColNetAmount = 10,
        ColStatus = 31,
        ColAmountOrig = 32,
        ColDiscountOrig = 33,
        ColNetAmountOrig = 34,
        ColumnCount = 35,
    };

    // Set by the opener; CancelMode false pre-fills the number and payor from ORNumber and
    // ReceivedFrom. Caller, CutOffDate and Query are kept and not read.
    QString Caller;
    QString ORNumber;
    QString CutOffDate;
    QString ReceivedFrom;
    QString Query;
    bool CancelMode = false;

    // Resets the grid to its caption row and one empty line.
    void Clear_Grid();

    const CreditMemoPolicy &Policy() const { return m_policy; }

    QGroupBox *Frame1;
    QGroupBox *ModeFrame;
    QRadioButton *optOR;
    QRadioButton *optCreditAdvise;
    QLabel *lblLabel1;
    QLineEdit *txtORNumber;
    QLabel *lblLabel2;
    QLineEdit *txtReceivedFrom;
    QCheckBox *chkPrint;
    QGroupBox *DetailsFrame;
    ctlGrid *grdCreditMemo;
    QPushButton *cmdClear;
    QPushButton *cmdProcessInv;
    QPushButton *cmdCancel0; // "cmdCancel(0)", "&Process All"
    QPushButton *cmdClose;
    QLabel *Label3_2;

public slots:
    void setVisible(bool visible) override;

protected:
    CreditMemoScreen(const CreditMemoPolicy &policy, QWidget *parent);

    // The frame beside the header (the cashier and shift, or the patient); the core places
    // it and leaves it to the screen.
    void SetSideFrame(QWidget *frame);
    // The screen's own opening steps, after the core's.
    virtual void OpenScreen() { }

    // The grid's events: picking a posted line and checking the returned quantity.
    virtual void grdCreditMemo_Browse();
    virtual void grdCreditMemo_AfterValidate();
    virtual void grdCreditMemo_Validate(bool &Cancel);
    // The two processing commands.
    virtual void cmdProcessInv_Click();
    virtual void cmdCancel_Click();

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void InitCreditMemoGrid();
    void UpdateNumberLabel();
    void txtORNumber_Validate(bool &Cancel);
    void LoadReceipt(const QString &number, bool &Cancel);
    void LoadAdvice(const QString &number, bool &Cancel);
    void RefusePosted(const QString &number, bool &Cancel);
    void SayNotOnFile(const QString &number, bool &Cancel);
    // The picked line's item code is in another row (and not empty): warned.
    bool WarnIfPickedTwice();
    void FillRowFromPicker();
    void CheckReturnedQuantityCell();

    CreditMemoPolicy m_policy;
    bool m_loaded = false;
};
