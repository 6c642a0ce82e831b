#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// The cash and card discount dialog: the pharmacy discount recorded for an in-patient or
// out-patient, read when it opens and saved through the billing database. The entry
// screens set IDNum, PxName and AccountNum and show it modally (F11); the main window's
// toolbar shows it without a wait and without a patient. The four values are kept for the
// whole program (RuntimeState), so every opening shows the last patient given.
class frmDiscount : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString IDNum READ IDNum WRITE setIDNum)
    Q_PROPERTY(QString PxName READ PxName WRITE setPxName)
    Q_PROPERTY(QString AccountNum READ AccountNum WRITE setAccountNum)
    Q_PROPERTY(QString Hospnum READ Hospnum WRITE setHospnum)

public:
    explicit frmDiscount(QWidget *parent = nullptr);

    QString IDNum() const;
    void setIDNum(const QString &value);
    QString PxName() const;
    void setPxName(const QString &value);
    QString AccountNum() const; // kept, not used here
    void setAccountNum(const QString &value);
    QString Hospnum() const; // kept, not used here
    void setHospnum(const QString &value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmdSave_Click();

    QLineEdit *txtIDNum;
    QLineEdit *txtPxName;
    QLineEdit *txtAmount;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
};
