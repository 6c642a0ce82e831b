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
    // The variants share the window and its handlers:
    // - CompanyList (frmSearchCompany): a plain two-column list that chooses no row itself,
    //   Enter selecting at once and Down only moving into the list;
    // - Assessments (frmAssess): a wider window whose fill keeps the current row, a row's
    //   column 3 going into the search box;
    // - HospitalNumbers (frmSearchByHospitalNo): the window alone, without handlers; the
    //   form fills the list itself (LoadRows);
    // - Vouchers (frmSearchVoucher): the code is column 1, not 2; Enter takes the current
    //   row rather than the top one, and Down only moves into the list.
    enum class Variant { Grid, CompanyList, Assessments, HospitalNumbers, Vouchers };
    frmSearch(QWidget *parent, Variant variant);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The rows of a showing; FillSearchList unless the variant fills the list itself.
    virtual void LoadRows() { FillSearchList(); }
    // After each fill, with the list's rows in place; its own changes of the list copy
    // nothing into the search box.
    virtual void AfterFill() { }
    // Select of `row`: false refuses it and keeps the dialog open (the variant says why).
    virtual bool AcceptRow(int row)
    {
        (void)row;
        return true;
    }

    ctlSearchList *List() const { return grdDispWindow; }
    QGroupBox *ListFrame() const { return fraDispWinFrame; }
    QPushButton *SelectButton() const { return cmdSelect; }
    QLabel *HospitalLabel() const { return lblHospital; }
    QLabel *HeadingLabel() const { return lblSTitle; }
    // Puts the row's text of `column` into the search box, as a move in the list does.
    void CopyToSearchBox(int row, int column);

    void FillSearchList();

private:
    void load();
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
