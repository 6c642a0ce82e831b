#pragma once

#include "clsCodeLookup.h"

// Deposit types (Build_File..tbCoDepositType), by code or by the beginning of the
// description.
class clsDepositType : public clsCodeLookup
{
public:
    clsDepositType()
        : clsCodeLookup(QStringLiteral("Code"), QStringLiteral("Description"))
    {
    }

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override
    {
        return BuildDepositTypeQuery(kind, code);
    }
    QString ListCaption() const override { return QStringLiteral("DEPOSIT TYPE"); }

private:
    static SearchQuery BuildDepositTypeQuery(Kind kind, const QString &text);
};
