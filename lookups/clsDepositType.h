#pragma once

#include "clsLookup.h"

// Deposit types (Build_File..tbCoDepositType), by code or by the beginning of the
// description.
class clsDepositType : public clsLookup
{
public:
    bool Validate(const QString &code) { return ValidateMain(code); }
    // The exact code alone: Found says whether it exists; Code and Description change only
    // when it does.
    void Search(const QString &code) { m_found = SearchOnly(code); }

    bool Found() const { return m_found; }
    void SetFound(bool v) { m_found = v; }
    const QString &Code() const { return m_code; }
    void SetCode(const QString &v) { m_code = v; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &v) { m_description = v; }

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override
    {
        return BuildDepositTypeQuery(kind, code);
    }
    QString ListCaption() const override { return QStringLiteral("DEPOSIT TYPE"); }
    void Fill(const db::Recordset &row) override;

private:
    static SearchQuery BuildDepositTypeQuery(Kind kind, const QString &text);

    bool m_found = false;
    QString m_code;
    QString m_description;
};
