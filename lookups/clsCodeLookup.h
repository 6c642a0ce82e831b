#pragma once

#include "clsLookup.h"

// A look-up that keeps a code and a description and also offers Search, the exact look-up
// alone: the employees and the deposit types.
class clsCodeLookup : public clsLookup
{
public:
    bool Validate(const QString &code) { return ValidateMain(code); }
    // The exact code alone, with no list and no message: Found says whether it exists;
    // Code and Description change only when it does.
    void Search(const QString &code) { m_found = SearchOnly(code); }

    bool Found() const { return m_found; }
    void SetFound(bool v) { m_found = v; }
    const QString &Code() const { return m_code; }
    void SetCode(const QString &v) { m_code = v; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &v) { m_description = v; }

protected:
    clsCodeLookup(QString codeColumn, QString descriptionColumn)
        : m_codeColumn(std::move(codeColumn))
        , m_descriptionColumn(std::move(descriptionColumn))
    {
    }

    void Fill(const db::Recordset &row) override;

private:
    QString m_codeColumn;
    QString m_descriptionColumn;
    bool m_found = false;
    QString m_code;
    QString m_description;
};
