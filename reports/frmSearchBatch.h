#pragma once

#include "lookups/SearchQuery.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The card report batches to pick from, newest report date first. The search box and
// "AutoSearch" are there as on the other listings but search nothing here.
class frmSearchBatch : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString ResultCode READ ResultCode)
    Q_PROPERTY(bool Valid READ Valid)

public:
    explicit frmSearchBatch(QWidget *owner = nullptr);

    QString SearchCaption;
    QString Criteria;
    // The statement; the criteria stand in for its search text ("##"), bound.
    SearchQuery Query;

    QString ResultCode() const { return m_resultCode; }
    bool Valid() const { return m_valid; }

    QLabel *lblTitle = nullptr;
    QLineEdit *txtSearch = nullptr;
    QCheckBox *chkAutoSearch = nullptr;
    QTreeWidget *lvwDispWindow = nullptr;
    QLabel *lblCount = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillBatchList();
    void choose();

    QString m_resultCode;
    bool m_valid = false;
    bool m_filled = false;
};
