#pragma once

// The daily summary dialogs' one layout: "Report Date" with the picker and the counted
// amounts, "Encoder" with the signed-in user's name (display only), and Show and Exit.

#include <QDialog>
#include <QList>
#include <QMap>
#include <QVariant>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace report {
class Report;
}

class DailySummaryForm : public QDialog
{
    Q_OBJECT

public:
    QGroupBox *fraReportDate = nullptr;
    QGroupBox *fraEncoder = nullptr;
    QDateEdit *dtReportDate = nullptr;
    QLineEdit *txtEncoder = nullptr;
    QList<QLabel *> lblBalance;
    QList<QPushButton *> cmdReport; // 0 "&Show", 1 "E&xit"

    // "#,##0.00".
    static QString AmountText(double value);
    // The number written at the start of a text (sign, digits with grouping, one point);
    // 0 when it starts with none.
    static double LeadingNumber(const QString &text);
    // The report's parameters whose names, in capitals, are keys of `values` get them;
    // the others keep theirs.
    static void SetNamedParameters(report::Report &rpt, const QMap<QString, QVariant> &values);
    // Opens the file of the report folder as a report of its own, logs its tables on,
    // fills it by name and shows it modally in frmReport captioned "Cashier's Report (date)".
    static void ShowNamedReport(const QString &fileName, const QMap<QString, QVariant> &values,
                                const QString &reportDate);

protected:
    DailySummaryForm(QWidget *parent, const QString &objectName, bool controlBox);

    // An amount box below the picker (and what was added before it), starting at "0.00".
    QLineEdit *addAmount(const QString &name, const QString &label);
    // Where a dialog adds controls of its own inside "Report Date".
    QVBoxLayout *dateBody() const { return m_dateBody; }
    // Warns (warning icon, the caption as title) when the box is empty; true when it did.
    bool warnIfBlank(const QLineEdit *box, const QString &message);
    // The picker's date as "MM/dd/yyyy".
    QString reportDate() const;

    virtual void cmdShow_Click() = 0;
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_dateBody = nullptr;
};
