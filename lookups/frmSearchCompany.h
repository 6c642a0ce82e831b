#pragma once

#include "frmSearch.h"

// "Companies": the search list as a plain two-column list (Company, Code) of the company
// accounts of one ID number.
class frmSearchCompany : public frmSearch
{
    Q_OBJECT

public:
    explicit frmSearchCompany(QWidget *parent = nullptr)
        : frmSearch(parent, Variant::CompanyList)
    {
        setObjectName(QStringLiteral("frmSearchCompany"));
    }
};
