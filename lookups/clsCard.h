#pragma once

#include "clsLookup.h"

// Credit cards by name (Build_File..tbCoCard). The list runs the first statement again
// with the code the caller gave, so typing in it does not narrow it.
class clsCard : public clsLookup
{
public:
    bool Validate(const QString &code) { return ValidatePartialFirst(code); }

    const QString &Code() const { return m_code; }
    const QString &CardName() const { return m_cardName; }

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override;
    QString ListCaption() const override { return QStringLiteral("CREDIT CARD"); }
    void Fill(const db::Recordset &row) override;

private:
    QString m_code;
    QString m_cardName;
};
