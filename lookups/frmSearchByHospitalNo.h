#pragma once

#include "frmSearch.h"
#include "platform/db/Recordset.h"

// A patient list laid out as the search list, with the columns Hosp#, Last Name, First
// Name, Middle Name, Adm # and Adm. Date. It shows the rows of the record set its caller
// hands it (columns Hospnum, LastName, FirstName, MiddleName, IDNum, AdmDate) and has no
// actions of its own; its caption is empty.
class frmSearchByHospitalNo : public frmSearch
{
    Q_OBJECT

public:
    explicit frmSearchByHospitalNo(QWidget *parent = nullptr);

    // The rows of the next showing; closed once they are in the list.
    void SetRecordset(const db::Recordset &rows) { m_rows = rows; }

protected:
    void LoadRows() override;

private:
    void FillPatientRows();
    void SetPatientRow(QList<QStringList> &rows, int row) const;

    db::Recordset m_rows;
};
