/*
 * Runs a modal search in which each change of the typed text asks the caller's Fill for rows and
 * shows them. Rows arrive through SetCriteria at the start and through refill afterwards, and both
 * go through showRows, which keeps m_rows in the same order as the list on screen. pick relies on
 * that order to turn the current list row into the record handed back. Headers come from
 * SetColumns, so it has to run before the first rows are shown.
 */
#include "frmPickList.h"

#include "ctlSearchList.h"
#include "platform/db/DbError.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Keys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The widgets and the layout hang from this dialog, so Qt deletes them with it and no destructor
// is needed.
frmPickList::frmPickList(QWidget *parent)
    : QDialog(parent)
    , m_title(new QLabel(this))
    , m_hospital(new QLabel(this))
    , m_search(new QLineEdit(this))
    , m_list(new ctlSearchList(this))
    , m_count(new QLabel(this))
    , m_error(new QLabel(this))
    , m_select(new QPushButton(QStringLiteral("&Select"), this))
    , m_cancel(new QPushButton(QStringLiteral("&Cancel"), this))
{
    setObjectName(QStringLiteral("frmPickList"));
    // The hints are added first and the unwanted ones masked out last, so a minimise, maximise or
    // help button already in the default flags goes too.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::WindowCloseButtonHint)
                   & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_hospital->setObjectName(QStringLiteral("lblHospital"));
    m_search->setObjectName(QStringLiteral("txtSearch"));
    m_list->setObjectName(QStringLiteral("grdList"));
    m_count->setObjectName(QStringLiteral("lblCount"));
    m_error->setObjectName(QStringLiteral("lblError"));
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    QFont titleFont = m_title->font();
    // Scales with the font in use: a 10 point font gives a 16 point title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    m_hospital->setAlignment(Qt::AlignCenter);
    QFont italic = m_hospital->font();
    italic.setItalic(true);
    italic.setBold(true);
    m_hospital->setFont(italic);
    m_error->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_error->setWordWrap(true);
    m_error->hide();

    auto *searchRow = new QHBoxLayout;
    auto *searchLabel = new QLabel(QStringLiteral("Searc&h:"), this);
    searchLabel->setBuddy(m_search);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_select);
    searchRow->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_hospital);
    layout->addLayout(searchRow);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_error);
    layout->addWidget(m_count);
    resize(720, 480);

    // Enter is the box's and the list's: neither button is a default button.
    ui::SetUpForm(this);
    ui::SetCancelButton(this, m_cancel);
    // Moves the highlight while the focus stays in the box, so the user can go on typing between
    // moves. Keys not listed return early with their code unchanged; the handled ones set it to 0.
    ui::OnKeyDown(m_search, [this](int &KeyCode, Qt::KeyboardModifiers) {
        switch (KeyCode) {
        case Qt::Key_Up:
            m_list->MoveCurrent(-1);
            break;
        case Qt::Key_Down:
            m_list->MoveCurrent(1);
            break;
        case Qt::Key_PageUp:
            m_list->MoveCurrent(-m_list->PageRows());
            break;
        case Qt::Key_PageDown:
            m_list->MoveCurrent(m_list->PageRows());
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pick();
            break;
        default:
            return;
        }
        KeyCode = 0;
    });
    ui::UseFocusColor(m_search);
    connect(m_search, &QLineEdit::textChanged, this, &frmPickList::refill);
    connect(m_list, &ctlSearchList::RowPicked, this, &frmPickList::pick);
    connect(m_select, &QPushButton::clicked, this, &frmPickList::pick);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The focus goes from the box straight to the list, although the buttons stand beside the box
    // in the layout.
    setTabOrder(m_search, m_list);
    setTabOrder(m_list, m_select);
    setTabOrder(m_select, m_cancel);
}

void frmPickList::SetSearchCaption(const QString &caption)
{
    setWindowTitle(caption);
    m_title->setText(caption);
}

void frmPickList::SetHospital(const QString &name)
{
    m_hospital->setText(name);
    m_hospital->setVisible(!name.isEmpty());
}

// Call this before SetCriteria: it empties the list on screen but leaves m_rows alone, and
// showRows reuses the headers stored here.
void frmPickList::SetColumns(const QList<search::PickColumn> &columns)
{
    m_headers.clear();
    m_widths.clear();
    for (const search::PickColumn &c : columns) {
        m_headers << c.Header;
        m_widths << c.Width;
    }
    m_list->SetRows(m_headers, {});
    m_list->SetColumnWidths(m_widths);
}

void frmPickList::SetCriteria(const QString &text, const QList<search::PickRow> &rows)
{
    // Without the blocker setText would fire textChanged and refill would run Fill again for rows
    // the caller has already read.
    const QSignalBlocker block(m_search);
    m_search->setText(text);
    m_search->selectAll();
    showRows(rows);
}

// Runs on each change of the text. Without a Fill the rows from SetCriteria stay as they are.
void frmPickList::refill()
{
    if (!m_fill)
        return;
    try {
        showRows(m_fill(m_search->text()));
    } catch (const db::DbError &e) {
        // The list cannot be read: say why and keep the dialog usable.
        showRows({});
        m_error->setText(QStringLiteral("The list cannot be read.\n") + e.Text());
        m_error->show();
    }
}

void frmPickList::showRows(const QList<search::PickRow> &rows)
{
    // pick looks up records here by list position, so this copy and the cells below must come from
    // the same rows in the same order.
    m_rows = rows;
    QList<QStringList> cells;
    for (const search::PickRow &r : rows)
        cells << r.Cells;
    m_list->SetRows(m_headers, cells);
    m_select->setEnabled(!rows.isEmpty());
    // Clears the message of an earlier failed read. refill therefore calls showRows first and
    // shows its error afterwards; the other way round the message would vanish at once.
    m_error->hide();
    if (rows.isEmpty())
        m_count->setText(QStringLiteral("No records found."));
    else if (rows.size() >= search::MaxListRows)
        m_count->setText(
                QStringLiteral("The first %1 records are shown; type more to narrow the list.")
                        .arg(search::MaxListRows));
    else
        m_count->setText(rows.size() == 1 ? QStringLiteral("1 record")
                                          : QStringLiteral("%1 records").arg(rows.size()));
}

// Shared by Enter, the list's RowPicked and the Select button. Enter still gets here when the list
// is empty and Select is disabled, so without a valid row it returns and the dialog stays open.
void frmPickList::pick()
{
    const int row = m_list->CurrentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    // The record is copied and m_valid set before accept closes the dialog, so both are ready when
    // the caller reads them. Cancel goes to reject and leaves them untouched.
    m_picked = m_rows.at(row).Record;
    m_valid = true;
    accept();
}
