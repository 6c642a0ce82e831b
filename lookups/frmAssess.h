#pragma once

#include "frmSearch.h"

class QLabel;

// The pick list of pending assessments and professional fees: the search list with the
// revenue code (list column 1, not shown) handed back beside the code (column 2). A row
// whose column 4 is blank cannot be picked. "Total Records Listed:" counts the rows, and
// a red "*" before a name marks an emergency-room patient.
class frmAssess : public frmSearch
{
    Q_OBJECT

public:
    explicit frmAssess(QWidget *parent = nullptr);

    const QString &RevenueCode() const { return m_revenueCode; }

protected:
    void AfterFill() override;
    bool AcceptRow(int row) override;

private:
    QLabel *lblTotal;
    QString m_revenueCode;
};
