#pragma once

#include <QDialog>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// The out-patients found by a search text, and the cashier's clearance slip of the one
// chosen. The dialog stays open for the next patient until Cancel.
class frmOPDClearance : public QDialog
{
    Q_OBJECT

public:
    explicit frmOPDClearance(QWidget *parent = nullptr);

    // Lists the out-patients the text finds (all of them for an empty text).
    void Search(const QString &text);
    // The slip of the grid's current row, in the modal viewer.
    void PrintSlip();

    QLabel *lblTitle;
    QLineEdit *txtCash;
    QPushButton *cmdSearch;
    FlexGrid *VAZFlexCash;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setUpGrid();
};
