#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The doctors' use of the ancillary services over a range of days, for one revenue
// centre or all of them. Not modal: it stays open for the next run until Exit.
class frmDoctorsReport : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString ReportType READ ReportType WRITE setReportType)

public:
    explicit frmDoctorsReport(QWidget *parent = nullptr);

    QString ReportType() const { return m_reportType; }
    void setReportType(const QString &reportType);

    // What Show derives from the choices: the report code, its file, the patient-type
    // code and the revenue-centre code.
    struct Codes
    {
        QString ReportCode;
        QString ReportFile;
        QString PatientType;
        QString Revenue;
    };
    Codes DerivedCodes() const;

    QLabel *lblReportName = nullptr;
    QGroupBox *fraReportDate = nullptr;
    QDateEdit *dtpRepDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    QGroupBox *fraUser = nullptr;
    QList<QRadioButton *> optPatientType;
    QGroupBox *frmReportType = nullptr;
    QList<QRadioButton *> optReportType;
    QLineEdit *txtRevenue = nullptr;
    QList<QPushButton *> cmdReport;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void optReportType_Click(int index);
    void txtRevenue_Enter();
    void dtpRepDate_KeyDown(int &KeyCode);
    void cmdReport_Click(int index);
    void showReport();

    // Kept from the original screen though nothing calls them.
    void focusPatientTypeOnEnter(int &KeyAscii);
    void focusShowOnEnter(int &KeyAscii);
    static bool BeginsWithLetter(const QString &text);

    QString m_reportType;
    bool m_loaded = false;
};
