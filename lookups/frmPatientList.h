#pragma once

#include "SearchQuery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ctlSearchList;

// The list of regular patients: searched by last name or admission number, current
// registrations only while chkCurrent is ticked. Set ListCaption, PatientQuery (its
// values "#1", "#2" and "#3" take the flag, the kind and the search text), PatientRecord
// and CurrentCaption (empty hides chkCurrent), show it with ui::ShowModal, then read
// Valid and ResultCode (list column 1, the admission number).
class frmPatientList : public QDialog
{
    Q_OBJECT

public:
    explicit frmPatientList(QWidget *parent = nullptr);

    const QString &ResultCode() const { return m_resultCode; }
    bool Valid() const { return m_valid; }

    void SetPatientRecord(const QString &text) { m_patientRecord = text; }
    QString PatientRecord() const { return QString(); }
    void SetListCaption(const QString &caption) { m_listCaption = caption; }
    void SetPatientQuery(const SearchQuery &query) { m_patientQuery = query; }
    void SetCurrentCaption(const QString &caption) { m_currentCaption = caption; }
    // Accepted without effect: the list has no add-patient button.
    void SetEnableAddPatient(bool) { }
    bool EnableAddPatient() const { return false; }

    // PatientQuery with the flag, the kind and the text in place of "#1", "#2" and "#3",
    // each a bound value.
    SearchQuery spPatientList(const QString &flag, const QString &kind, const QString &text) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void load();
    void SearchPatients();
    void SetupPatientGrid();
    void Select();
    void Cancel();

    QLabel *lblLabel0;
    QComboBox *cmbSearch;
    QLineEdit *txtSearch;
    ctlSearchList *grdTable;
    QCheckBox *chkCurrent;
    QPushButton *cmdSelect;
    QPushButton *cmdClose;

    QString m_resultCode;
    bool m_valid = false;
    QString m_patientRecord;
    QString m_listCaption;
    SearchQuery m_patientQuery;
    QString m_currentCaption;
};
