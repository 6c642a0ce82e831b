#pragma once

// The credit-memo screens share one core: the number field with its two modes (official
// receipt or credit advice), the loading of a receipt or advice, the 35-column grid of the
// lines to return, Clear and Close. What sets a sister screen apart is its policy.

#include <QDialog>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

class ctlGrid;
namespace db {
class Connection;
class ProcedureCall;
} // namespace db
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace creditmemo {
struct ReturnedQuantityCheck;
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

    // True when the receipt's header is cancelled ("C"); the number is bound.
    static bool IsORCancelled(const QString &number);
    // True when the advice's receipt is cancelled.
    static bool IsAdviceORCancelled(const QString &number);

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

    // The processing, shared by the screens that post returned lines.
    // The screen's own checks after the cancelled check and before the right; false
    // after the screen told why. Database errors go to the caller.
    virtual bool CheckScreenFields() { return true; }
    // The values a posting carries after the 26 every screen sends.
    virtual void AddCashierValues(db::ProcedureCall &call) const { (void)call; }
    // The checks before processing, the confirmation last; false when refused or No.
    bool PassesChecksBeforeProcessing(bool withCancelledCheck);
    // Every line of the run still passes the returned-quantity rule; else the first
    // failing line's message is shown and the grid put on it.
    bool CheckLinesBeforeProcessing(const QList<int> &rows);
    // The next credit-memo number ("RV" with chkPrint, else "CM"), its counter advanced,
    // on the run's connection inside its transaction.
    QString TakeCreditMemoNumber(db::Connection &run) const;
    // The postings of one grid line (stock card for a stock item, then the credit memo).
    void PostCreditMemoLine(db::Connection &run, int row, const QString &number,
                            const QString &procedure
                            = QStringLiteral("Billing..spCash_ProcessCMAdvise"));
    // One transaction on a connection of its own: the number, each row's postings, then
    // afterLines (a screen's own writes of the run, on the same connection). The number
    // when committed; after a failure all is rolled back, the buttons are enabled again
    // and the message shown.
    std::optional<QString>
    RunProcessing(const QList<int> &rows, const QString &procedure,
                  const std::function<void(db::Connection &run, const QString &number)> &afterLines
                  = {});
    // The run of the rows the command picked; a screen with writes of its own adds them here.
    virtual std::optional<QString> RunRows(const QList<int> &rows, const QString &procedure)
    {
        return RunProcessing(rows, procedure);
    }
    void ShowProcessingFailure(const std::exception &error);
    // After the commit: the message, the report, and the screen closes.
    void FinishProcessing(const QString &number);
    // The run's report: the refund voucher with chkPrint, else the credit memo.
    void PrintProcessed(const QString &number);
    void PrintCreditMemoReport(const QString &number);
    void ProcessAllItems();
    void ProcessSelectedItem();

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
    // The returned-quantity rule on a row's cells.
    creditmemo::ReturnedQuantityCheck CheckLineQuantity(int row) const;

    CreditMemoPolicy m_policy;
    bool m_loaded = false;
};
