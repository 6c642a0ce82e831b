#pragma once

#include "SearchQuery.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ctlSearchList;

// The modal pick list of the look-ups: it fills its list from Query with the search text,
// fills it again at every typed change of the search box, and hands back the code (column
// 2) of the row picked. Set SearchCaption, Criteria and Query, show it with ui::ShowModal,
// then read Valid and, when true, ResultCode.
class frmSearch : public QDialog
{
    Q_OBJECT

public:
    explicit frmSearch(QWidget *parent = nullptr)
        : frmSearch(parent, Variant::Grid)
    {
    }

    void SetSearchCaption(const QString &caption) { m_caption = caption; }
    void SetQuery(const SearchQuery &query) { m_query = query; }
    void SetCriteria(const QString &criteria) { m_criteria = criteria; }

    const QString &ResultCode() const { return m_resultCode; }
    bool Valid() const { return m_valid; }

protected:
    // The company variant (frmSearchCompany): a plain two-column list that chooses no row
    // itself, Enter selecting at once and Down only moving into the list.
    enum class Variant { Grid, CompanyList };
    frmSearch(QWidget *parent, Variant variant);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void load();
    void FillSearchList();
    void Refill();
    void Select();
    void Cancel();
    void applyColumnWidths();

    QLabel *lblTitle;
    QLabel *lblSTitle;
    QLabel *lblHospital;
    QLineEdit *txtSearchStr;
    QPushButton *cmdSelect;
    QPushButton *cmdCancel;
    QGroupBox *fraDispWinFrame;
    ctlSearchList *grdDispWindow;

    const Variant m_variant;
    QString m_caption;
    SearchQuery m_query;
    QString m_criteria;
    QString m_resultCode;
    bool m_valid = false;

    QString m_searchText;
    bool m_typed = false;
    bool m_filling = false;
    int m_widthsForColumns = -1;
};
