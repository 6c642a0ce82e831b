#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class ctlGrid;

// "Company Viewing": browse the companies that pay for patients. It selects nothing.
class frmCompanyViewing : public QDialog
{
    Q_OBJECT

public:
    explicit frmCompanyViewing(QWidget *parent = nullptr);

    void InitializeGrid();
    // The companies whose name begins with the text (the first 500 for no text).
    void LoadCompany(const QString &text);

    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdSearch = nullptr;
    ctlGrid *grdCompany = nullptr;
    QLabel *lblNote = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
