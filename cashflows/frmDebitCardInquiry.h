#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Whose debit card a number is and what is left on it, shown as the number is typed; and
// the card movements report of deposits or of payments for a period. It only reads.
class frmDebitCardInquiry : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool DebitDeposit READ DebitDeposit)
    Q_PROPERTY(QString RevenueID READ RevenueID WRITE SetRevenueID)
    Q_PROPERTY(QString Hospnum READ Hospnum WRITE SetHospnum)
    Q_PROPERTY(QString RefNum READ RefNum WRITE SetRefNum)
    Q_PROPERTY(bool Accept READ Accept WRITE SetAccept)
    Q_PROPERTY(double Amount READ Amount WRITE SetAmount)

public:
    explicit frmDebitCardInquiry(QWidget *parent = nullptr);

    // The debit-card dialog's properties; nothing here reads them.
    bool DebitDeposit() const { return m_debitDeposit; }
    QString RevenueID() const { return m_revenueID; }
    void SetRevenueID(const QString &value) { m_revenueID = value; }
    QString Hospnum() const { return m_hospnum; }
    void SetHospnum(const QString &value) { m_hospnum = value; }
    QString RefNum() const { return m_refNum; }
    void SetRefNum(const QString &value) { m_refNum = value; }
    bool Accept() const { return m_accept; }
    void SetAccept(bool value) { m_accept = value; }
    double Amount() const { return m_amount; }
    void SetAmount(double value) { m_amount = value; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void LookUpCard();
    // "DE" deposits or "PY" payments.
    void PrintReport(const QString &kind, const QString &title);

    QLineEdit *txtCardNum;
    QLineEdit *txtCardHolder;
    QLineEdit *txtCardBalance;
    QPushButton *cmdPrintDeposit;
    QPushButton *cmdPrintPayment;
    QPushButton *cmdClose;

    bool m_debitDeposit = false;
    QString m_revenueID;
    QString m_hospnum;
    QString m_refNum;
    bool m_accept = false;
    double m_amount = 0;
};
