#pragma once

#include "SearchListings.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class ctlSearchList;

// The pick list of the search components: a search box over a list that narrows as the
// user types. Enter (in the box or the list), a double-click or Select picks the
// highlighted row; Cancel, Escape or the close box end it with Valid false. The caller
// reads Valid and Picked after the dialog has closed.
class frmPickList : public QDialog
{
    Q_OBJECT

public:
    // The rows for a typed text; may raise db::DbError.
    using Fill = std::function<QList<search::PickRow>(const QString &text)>;

    explicit frmPickList(QWidget *parent = nullptr);

    void SetSearchCaption(const QString &caption);
    void SetHospital(const QString &name);
    void SetColumns(const QList<search::PickColumn> &columns);
    void SetFill(Fill fill) { m_fill = std::move(fill); }
    // The first search text and the rows already read for it.
    void SetCriteria(const QString &text, const QList<search::PickRow> &rows);

    bool Valid() const { return m_valid; }
    const SearchRecord &Picked() const { return m_picked; }

private:
    void refill();
    void showRows(const QList<search::PickRow> &rows);
    void pick();

    QLabel *m_title;
    QLabel *m_hospital;
    QLineEdit *m_search;
    ctlSearchList *m_list;
    QLabel *m_count;
    QLabel *m_error;
    QPushButton *m_select;
    QPushButton *m_cancel;

    QStringList m_headers;
    QList<int> m_widths;
    QList<search::PickRow> m_rows;
    Fill m_fill;
    bool m_valid = false;
    SearchRecord m_picked;
};
