#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Receipt Inquiry": the issued receipts matching a search text and the lines of the one
// picked. Both lists come from the billing database's procedures as they return them.
class frmReceiptInquiry : public QDialog
{
    Q_OBJECT

public:
    explicit frmReceiptInquiry(QWidget *parent = nullptr);

    QLineEdit *txtSearch;
    QPushButton *cmdSearch;
    QCheckBox *chkPast;
    QGroupBox *fraIssued;
    QTreeWidget *lvwIssued;
    QGroupBox *fraReceiptDetails;
    QTreeWidget *lvwDetails;
    QPushButton *cmdClose;

    // Fills `list` with the receipt's lines and captions `frame` with its number; the
    // card-transaction screen shows a receipt's lines the same way.
    static void ShowReceiptDetails(QTreeWidget *list, QGroupBox *frame, const QString &number);

private:
    void cmdSearch_Click();
    void lvwIssued_Open();
};
