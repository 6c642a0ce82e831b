#pragma once

#include "services/clsRevenue.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Price Inquiry": the room-class "A" price of an examination or item, for a patient who
// asks before paying. Nothing is entered anywhere.
class frmPriceInquiry : public QDialog
{
    Q_OBJECT

public:
    explicit frmPriceInquiry(QWidget *parent = nullptr);

    QLineEdit *txtTransCode = nullptr;
    QPushButton *cmdTransactionCode = nullptr;
    QLabel *lblRevenue = nullptr;
    QLineEdit *txtItemCode = nullptr;
    QPushButton *cmdItemCode = nullptr;
    QLabel *lblItem = nullptr;
    QLabel *lblPrice = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void txtTransCode_Validate(bool &Cancel);
    void txtItemCode_Validate(bool &Cancel);
    void CodeKeyPress(int &KeyAscii);

    clsRevenue m_revenue;
    bool m_departmentClicked = false;
};
