#pragma once

#include "reports/CriteriaDialog.h"

#include <QList>

// The range of refund vouchers whose forms print, their case, and whether they go straight
// to the printer with how many copies. Both numbers start on the opening screen's
// EndNumber.
class frmReportRefundByVoucherNo : public CriteriaDialog
{
    Q_OBJECT
    Q_PROPERTY(QString StartNumber READ StartNumber)
    Q_PROPERTY(QString EndNumber READ EndNumber)
    Q_PROPERTY(QString CaseType READ CaseType)
    Q_PROPERTY(bool PrintDirect READ PrintDirect)
    Q_PROPERTY(qint16 NoOfCopies READ NoOfCopies)

public:
    frmReportRefundByVoucherNo();
    static frmReportRefundByVoucherNo &Instance()
    {
        return CriteriaInstance<frmReportRefundByVoucherNo>();
    }

    // `proposed` is the opener's EndNumber.
    int Show(QWidget *owner, const QString &proposed,
             const std::function<void(frmReportRefundByVoucherNo &)> &setUp = {});

    QString StartNumber() const { return m_startNumber; }
    QString EndNumber() const { return m_endNumber; }
    // "P" private, "H" house.
    QString CaseType() const { return m_caseType; }
    bool PrintDirect() const { return m_printDirect; }
    qint16 NoOfCopies() const { return m_noOfCopies; }

    // The copies box as a whole number: its leading digits (with a sign), 0 when it begins
    // with none; kept within the range of the result.
    static qint16 CopiesValue(const QString &text);

    QLineEdit *txtStartNumber = nullptr;
    QLineEdit *txtEndNumber = nullptr;
    QList<QRadioButton *> OptionCase; // 0 private, 1 house
    QCheckBox *chkDirectPrint = nullptr;
    QLineEdit *txtNoOfCopies = nullptr;
    QLabel *LblNoOfCopies = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void Form_Load() override;
    void cancelResults() override;

private:
    void cmdPrint_Click();
    void enableCopies();

    QString m_proposed;
    QString m_startNumber, m_endNumber, m_caseType;
    bool m_printDirect = false;
    qint16 m_noOfCopies = 0;
};
