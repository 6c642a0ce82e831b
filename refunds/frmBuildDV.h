#pragma once

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;

// "DOCTOR CODE": each doctor's code at the bank and tax rate, found in a sorted,
// searchable list and changed on the "Edit" tab.
class frmBuildDV : public QWidget
{
    Q_OBJECT

public:
    explicit frmBuildDV(QWidget *parent = nullptr);

private:
    void LoadDoctorList();
    void LoadDoctorDetails();
    void UpdateDoctorCode();
    void SortBy(int column, Qt::SortOrder order);
    void HeaderClick(int column);
    void SearchAsTyped();
    void TabChanged(int index);
    void cmdSave_Click();
    void cmdCancel_Click();
    void BackToList();

    QTabWidget *tabAcct;
    QLineEdit *txtSearch;
    QTreeWidget *lvwList;
    QLineEdit *txtCode;
    QLineEdit *txtDescription;
    QLineEdit *txtDoctorCode;
    QLineEdit *txtRate;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QGroupBox *fraSorting;
    QRadioButton *optSort[2];
    QPushButton *cmdClose;

    bool m_changed = false;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
