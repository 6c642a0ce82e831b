#pragma once

#include "platform/db/Currency.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// An account list with a chosen account and an amount. No screen opens it yet; its SELECT
// does nothing.
class frmMultipleAccount : public QDialog
{
    Q_OBJECT

public:
    explicit frmMultipleAccount(QWidget *parent = nullptr);

    QString IDNum;
    QString AccountNum;
    QString AccountName;
    // Kept as the currency value's text.
    db::Currency Amount() const { return db::Currency::FromTextOrZero(m_amount); }
    void SetAmount(db::Currency value) { m_amount = value.Plain(); }

    void InitGrid();

    QTableWidget *grdAccount = nullptr;
    QPushButton *cmdSelect = nullptr;

private:
    QString m_amount;
};
