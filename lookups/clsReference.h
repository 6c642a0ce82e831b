/*
 * Keeps the payment type found by the last successful Validate; an unknown code returns false and
 * leaves the three texts alone.
 */
#pragma once

#include "clsLookup.h"

// A payment type by its exact code (BUILD_FILE..tbCoPaymentType); no list, no message.
class clsReference : public clsLookup
{
public:
    bool Validate(const QString &code) { return ValidateExactOnly(code); }

    const QString &Description() const { return m_description; }
    // The setters change only this object's copy, not the table; the next successful Validate
    // overwrites all three texts.
    void SetDescription(const QString &v) { m_description = v; }
    const QString &AccountCode() const { return m_accountCode; }
    void SetAccountCode(const QString &v) { m_accountCode = v; }
    const QString &ReferenceCode() const { return m_referenceCode; }
    void SetReferenceCode(const QString &v) { m_referenceCode = v; }

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override;
    void Fill(const db::Recordset &row) override;

private:
    QString m_description;
    QString m_accountCode;
    QString m_referenceCode;
};
