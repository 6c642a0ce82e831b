#pragma once

#include "lookups/SearchQuery.h"

#include <QDialog>
#include <QString>

class FlexGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Receipt Items": the paid items of one receipt, from which the cashier picks one. One
// instance serves every opening; set SearchCaption, Criteria and Query, show it with
// ShowList, then read Valid and ResultCode, which stay as the last Select or Cancel left them.
class frmReceiptDetails : public QDialog
{
    Q_OBJECT

public:
    static frmReceiptDetails &Instance();

    QString SearchCaption;
    // The list's call; its search value (the "##" of the list) is bound with Criteria.
    SearchQuery Query;
    QString Criteria;
    QString ResultCode;
    bool Valid = false;

    // Fills the list afresh and shows the dialog modally.
    int ShowList();

    QLabel *lblTitle;
    QLabel *lblSTitle;
    QLabel *lblHospital;
    QLineEdit *txtSearchStr;
    QGroupBox *fraDispWinFrame;
    FlexGrid *grdDispWindow;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    frmReceiptDetails();

    // False when the list could not be read (the error is shown).
    bool FillReceiptItemsGrid();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void txtSearchStr_KeyDown(int &KeyCode);
    int topVisibleRow() const;
};
