#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Collector Entry": a supervisor changes the collector ID under which receipts and log
// entries are recorded from now on; Proceed then runs the cashier settings dialog again.
class frmCollectorEntry : public QDialog
{
    Q_OBJECT

public:
    explicit frmCollectorEntry(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLineEdit *txtCollectorID = nullptr;
    QLineEdit *txtCollectorName = nullptr;
    QPushButton *cmdProceed = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void cmdProceed_Click();
};

// The check both ID dialogs run when the focus leaves the ID box (Enter there acts as Tab):
// a known ID shows its name and enables Proceed; an unknown one empties the name, disables
// Proceed, shows `notFound` and keeps the focus in the box. Editing the ID enables Proceed
// again, so that the next move to it checks the new ID.
void SetUpCollectorCheck(QLineEdit *idBox, QLineEdit *nameBox, QPushButton *proceed,
                         const QString &notFound);

// The controls both ID dialogs have, laid out under their heading, with the ID check set up.
struct CollectorIdForm
{
    QLabel *Label1 = nullptr;
    QLineEdit *txtCollectorID = nullptr;
    QLineEdit *txtCollectorName = nullptr;
    QPushButton *cmdProceed = nullptr;
    QPushButton *cmdCancel = nullptr;
};
CollectorIdForm BuildCollectorIdForm(QDialog *dialog, const QString &heading,
                                     const QString &idCaption, const QString &nameCaption,
                                     const QString &notFound);
// Centres the dialog on the screen and puts the focus in the ID box.
void ShowCollectorIdForm(QDialog *dialog, const CollectorIdForm &form);
