#pragma once

#include <QString>

// Picks one of the company accounts listed for an ID number.
class clsMultipleCompany
{
public:
    // True when a company was picked; the properties then hold it ("PERSONAL" for a code
    // without a company row). Otherwise they stay as they were.
    bool Validate(const QString &idNumber);

    QString Company;
    QString AccountNum;
};
