#pragma once

#include <QDialog>
#include <QString>

class FlexGrid;
class QGroupBox;
class QLabel;
class QPushButton;

// The line the picker hands back; empty texts and zeros after Close.
struct PostedORLine
{
    QString RefNum;
    QString RevenueID;
    QString ChargeSlip;
    QString ItemID;
    QString ItemDesc;
    qint16 Quantity = 0;
    double Amount = 0;
    double Discount = 0;
    double NetAmt = 0;
    QString IDNum;
    QString Hospnum;
    QString DRCR;
    QString TransType;
    QString ARCode;
    QString RoomID;
    QString DiscRev;
    QString DiscDesc;
    QString ReportDate;
    QString PxType;
    QString SummCode;
    QString ReqDoc;
    QString Tax;
    QString PFTaken;
    QString VTax;
    QString CashIDNum;
    QString CashType;
    QString LGRP;
    QString UserID;
    QString AcctNum;
    QString Status;
};

// "Posted Medicines": the posted lines of one receipt (or advice), from which the cashier
// picks the line to return. One instance serves every opening: set ORNum, show it with
// ShowFor, then read the line, which stays as the last Select or Close left it.
class frmPostedOR : public QDialog, public PostedORLine
{
    Q_OBJECT

public:
    static frmPostedOR &Instance();

    QString ORNum;

    // Lists ORNum's lines afresh and shows the dialog modally over the owner.
    int ShowFor(QWidget *owner);
    // The sum of the Amount column, "###,###,##0.00"; blanks and non-numbers count as 0.
    QString TotalCharges() const;

    QGroupBox *Frame1;
    FlexGrid *flexORDetails;
    QLabel *lblTotal;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    frmPostedOR();

    void ClearORDetails();
    void LoadORDetails(const QString &number);
    void cmdSelect_Click();
    void cmdCancel_Click();

    QWidget *m_owner = nullptr;
};
