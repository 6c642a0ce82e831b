/*
 * Turns a look-up request into a call of the procedure named by the derived class, and supplies
 * the list window for partial matches and the reading of numeric columns.
 */
#include "clsVoucherLookup.h"

#include "frmSearchVoucher.h"
#include "platform/db/TextForms.h"

SearchQuery clsVoucherLookup::Statement(Kind kind, const QString &code) const
{
    // Search is the exact look-up by another name.
    return KindCall(m_procedure, kind == Kind::Search ? Kind::Exact : kind, code);
}

std::unique_ptr<frmSearch> clsVoucherLookup::NewList(QWidget *parent) const
{
    return std::make_unique<frmSearchVoucher>(parent);
}

double clsVoucherLookup::Number(const QString &text)
{
    return db::ParseNumberText(text).value_or(0);
}
