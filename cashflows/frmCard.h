#pragma once

#include <QDialog>

class FlexGrid;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The credit cards the hospital takes: the list, and a card's name, status and
// withholding-tax exemption added or changed through the billing procedures.
class frmCard : public QDialog
{
    Q_OBJECT

public:
    explicit frmCard(QWidget *parent = nullptr);

    // The key as the card name takes it: letters in capitals, an apostrophe a grave accent.
    static int SQLType(int KeyAscii);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void InitGrid();
    // False when the list could not be read (the error shown).
    bool LoadCard();
    void ClearData();
    void ShowCard(const QString &id, const QString &name, bool active, bool exempted);
    void grdCard_Click(int row);
    void cmdAddNew_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdCancel_Click();
    void SetEditing(bool editing);

    FlexGrid *grdCard;
    QGroupBox *fraCard;
    QLineEdit *txtCardID;
    QLineEdit *txtCardName;
    QCheckBox *chkVat;
    QGroupBox *fraStatus;
    QRadioButton *optActive;
    QRadioButton *optInActive;
    QPushButton *cmdAddNew;
    QPushButton *cmdEdit;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QPushButton *cmdClose;
};
