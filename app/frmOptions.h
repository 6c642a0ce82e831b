#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Cashier's Environment Setting": the cashier confirms the terminal's receipt series, the
// shift and the collection date before taking payments. ShowCashierSettings fills it from
// the terminal row and shows it; Proceed copies the values into the run-time state, stores
// the series on the terminal row and records the principal receipt.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmOptions(QWidget *parent = nullptr);

    // The load: receipt range, layout, receipt layouts, shifts, default shift and date,
    // the switches' effect on the number boxes and the collection date picker.
    void Form_Load();

    // True until Proceed completes; a cancelled dialog leaves it true.
    bool UnloadAll() const { return m_unloadAll; }
    // The receipt range and the main suffix; the message of the first failure stays in
    // ValidationMessage.
    bool InputsValid();
    QString ValidationMessage() const { return m_validationMessage; }

    // The earliest collection date the picker takes: an earlier one is refused as closed
    // and the picker goes back to this date. Nothing in the program sets it, so the
    // picker's own minimum holds.
    QDate CutOffMinimumDate() const { return m_cutOffMinimum; }
    void SetCutOffMinimumDate(const QDate &date) { m_cutOffMinimum = date; }

    // The two layouts: with the VAT series, and without it.
    void LoadForm();
    void LoadFormNV();

    // Whether no saved receipt has this number in the main series.
    bool IsReceiptNumberFree(const QString &Number);

    // The number a box holds for the run-time state: a leading prefix ("OR", for the PR
    // number "PR") dropped, then the leading number of the rest (blanks ignored; 0 when
    // it has no digits).
    static double ReadNumberBox(const QString &text, const QString &prefix = QStringLiteral("OR"));

    // The fields ShowCashierSettings fills.
    QLabel *lblCashierName = nullptr;
    QLineEdit *txtCashier = nullptr;
    QLineEdit *mskORNumber = nullptr;
    QLineEdit *mskSuffix = nullptr;
    QLineEdit *mskORNumberV = nullptr;
    QLineEdit *mskSuffixV = nullptr;
    QLineEdit *mskORNumberMrv = nullptr;
    QLineEdit *mskSuffixMrv = nullptr;
    QLineEdit *mskPRNumber = nullptr;
    QLineEdit *MskDiagnosticNumber = nullptr;
    QLineEdit *mskManualORNumber = nullptr;
    QLineEdit *mskManualSuffix = nullptr;
    QDateEdit *dtpCutOff = nullptr;
    QComboBox *cmbShift = nullptr;
    QRadioButton *optBatch1 = nullptr;
    QRadioButton *optBatch2 = nullptr;
    QComboBox *cmbReceipt = nullptr;
    QLineEdit *mskPrincipalOR = nullptr;
    QDateEdit *dtpRemittance = nullptr;
    QCheckBox *chkManualOR = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Row
    {
        QLabel *caption = nullptr;
        QLineEdit *number = nullptr;
        QLabel *suffixCaption = nullptr;
        QLineEdit *suffix = nullptr;
    };

    void buildControls();
    void placeRow(const Row &row, int top, int suffixCaptionTop = -1);
    void placeCommon(int cashierTop, int lineTop, int lineRight, int buttonsTop, int height);
    void LoadReceiptLayouts();
    void LoadShifts();
    void SetDefaultShiftAndDate();
    void SavePrincipalReceipt();
    void cmdOR_Click(int Index);
    bool proceed();
    bool numberBoxValid(QLineEdit *box, const QLabel *caption, bool digitsOnly);
    void refuse(const QString &message, QWidget *atFault);
    void checkCutOffDate();

    QLabel *m_picture = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_titleShadow = nullptr;
    QLabel *m_cashierCaption = nullptr;
    QLabel *m_cutOffCaption = nullptr;
    QLabel *m_shiftCaption = nullptr;
    QLabel *m_receiptCaption = nullptr;
    QLabel *m_principalCaption = nullptr;
    QLabel *m_remittanceCaption = nullptr;
    QFrame *m_line = nullptr;
    Row m_main;
    Row m_vat;
    Row m_sponsor;
    Row m_pr;
    Row m_diagnostic;
    Row m_manual;
    QPushButton *m_cmdOR[2] = {nullptr, nullptr}; // 0 "Cancel", 1 "Proceed"

    // The receipt range: fixed when the dialog loads; nothing shows or changes it.
    QString m_orFrom;
    QString m_orTo;
    QStringList m_shiftCodes;
    QList<int> m_shiftBeginHours;
    bool m_unloadAll = true;
    QString m_validationMessage;
    QWidget *m_invalidBox = nullptr; // the box of the last InputsValid failure, if any
    QDate m_cutOffMinimum;
};

// The receipt layout of an entry of the receipt list: 0 "A", 1 "B", any other "".
QString ReceiptTypeFromIndex(int Index);
