#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The cashier's daily cash register for one report date, collector and shift: loaded from
// the saved register or computed from the receipts, completed by the cashier, saved and
// printed.
class frmRegister : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString ReportDate READ ReportDate WRITE setReportDate)
    Q_PROPERTY(QString UserID READ UserID WRITE setUserID)
    Q_PROPERTY(QString Shift READ Shift WRITE setShift)

public:
    explicit frmRegister(QWidget *owner = nullptr);

    // The key is read when the window loads; once loaded it keeps that key, so a later
    // opening cannot save these figures under another date, collector or shift.
    QString ReportDate() const { return m_reportDate; }
    QString UserID() const { return m_userID; }
    QString Shift() const { return m_shift; }
    void setReportDate(const QString &value);
    void setUserID(const QString &value);
    void setShift(const QString &value);

    bool ComputeRegisterFromReceipts();
    int CheckRegisterEntries();

    // The element's text, whichever box it is.
    QString AmountText(int index) const;
    void SetAmountText(int index, const QString &text);

    static constexpr int Elements = 25;
    QList<QWidget *> txtAmount;
    QLabel *Label1[2] = {};
    QPushButton *cmdRecompute = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void cmdRecompute_Click();
    void cmdSave_Click();
    void enterIn(int index);
    double N(int index) const;
    void setTotal(int index, double value);

    QString m_reportDate, m_userID, m_shift;
    QString m_printedRange, m_manualRange;
    bool m_loaded = false;
};
