/*
 * Sends a typed code through ValidateMain: a single exact row fills the fields at once, otherwise
 * the partial matches are listed and the picked code is looked up again. The getters return what
 * the last successful Fill stored, so before the first one the texts are empty and the flag is
 * false.
 */
#pragma once

#include "clsLookup.h"

// Account codes of the payment-entry screens (billing..spCash_SearchAccountCodes).
class clsAccountCode : public clsLookup
{
public:
    bool Validate(const QString &code) { return ValidateMain(code); }

    const QString &Code() const { return m_code; }
    const QString &AccountName() const { return m_accountName; }
    const QString &AccountCode() const { return m_accountCode; }
    const QString &RevenueID() const { return m_revenueId; }
    bool WithSubCode() const { return m_withSubCode; }
    // Kept as callers expect: writing it changes nothing.
    void SetWithSubCode(bool) { }

protected:
    SearchQuery Statement(Kind kind, const QString &code) const override;
    QString ListCaption() const override { return QStringLiteral("Account Codes"); }
    void Fill(const db::Recordset &row) override;

private:
    QString m_code;
    QString m_accountName;
    QString m_accountCode;
    QString m_revenueId;
    bool m_withSubCode = false;
};
