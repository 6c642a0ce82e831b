/*
 * Lists the doctors on one tab and lets a doctor's code and rate be edited on the other. On a
 * change to the Edit tab, TabChanged copies the selected row's ID into txtCode and
 * LoadDoctorDetails reads that doctor from the database. Save passes the fields to a stored
 * procedure; Save and Cancel, once they go through, end in BackToList, which reloads the list and
 * returns to it. m_changed records typing since the last load, so that Cancel knows whether to
 * ask, while m_sortColumn and m_sortOrder carry the chosen order across reloads.
 */
#include "frmBuildDV.h"

#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "shell/ServiceConnections.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The header labels, the column widths and the texts of each row in LoadDoctorList follow this
// order; if one moves, the others must move with it.
enum ListColumn { ColName, ColCode, ColDoctorCode, ColRate };

// The four values of a doctor, as the list and the edit tab show them.
const QString DoctorColumns = QStringLiteral(
        "SELECT DoctorID, ISNULL(LastName, '') + ', ' + ISNULL(FirstName, '') + ' ' + "
        "ISNULL(MiddleName, '') AS DoctorName, ISNULL(DoctorCode, '') AS DoctorCode, "
        "ISNULL(WRate, 0) AS WRate FROM Build_File..tbCoDoctor");

// The default number format drops trailing zeros: a stored 5.00 gives "5" and 12.50 gives "12.5".
// The list and the edit tab both use it, so they show a rate alike.
QString rateText(const db::Recordset &rs)
{
    return QString::number(rs.Number(QStringLiteral("WRate")));
}

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

frmBuildDV::frmBuildDV(QWidget *parent)
    : QWidget(parent,
              Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                      | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmBuildDV"));
    setWindowTitle(QStringLiteral("DOCTOR CODE"));
    // Closing the window deletes it, so it has to be created with new and must not be used after
    // close().
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    // Holds the window at the size its layout asks for, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("picTitle"));
    band->setAutoFillBackground(true);
    QPalette bandColours = band->palette();
    bandColours.setColor(QPalette::Window, ui::Color(0x80000002)); // active title
    band->setPalette(bandColours);
    auto *bandLayout = new QHBoxLayout(band);
    auto *picture = new QLabel(band);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    bandLayout->addWidget(picture);
    auto *heading = new QLabel(QStringLiteral("DOCTOR CODE"), band);
    heading->setObjectName(QStringLiteral("lblTitle"));
    heading->setFont(ui::BoldFont(heading, 14));
    ui::SetTextColor(heading, ui::Color(0x8000000E)); // highlight text
    bandLayout->addWidget(heading, 1);
    layout->addWidget(band);

    auto *body = new QHBoxLayout;
    layout->addLayout(body);
    tabAcct = new QTabWidget(this);
    tabAcct->setObjectName(QStringLiteral("tabAcct"));
    body->addWidget(tabAcct);

    auto *list = new QWidget(tabAcct);
    auto *listLayout = new QGridLayout(list);
    listLayout->addWidget(new QLabel(QStringLiteral("SEARCH :"), list), 0, 0);
    txtSearch = field(list, "txtSearch");
    listLayout->addWidget(txtSearch, 0, 1);
    lvwList = new QTreeWidget(list);
    lvwList->setObjectName(QStringLiteral("lvwList"));
    lvwList->setRootIsDecorated(false);
    lvwList->setAllColumnsShowFocus(true);
    lvwList->setHeaderLabels({QStringLiteral("Description"), QStringLiteral("Code"),
                              QStringLiteral("Doctor Code(Dozur Ozud)"),
                              QStringLiteral("WTax Rate")});
    // Twips, 1440 to the inch: 3600 makes the name column 2.5 inches wide.
    const int widths[] = {3600, 1000, 3500, 1000};
    for (int c = 0; c < 4; ++c)
        lvwList->setColumnWidth(c, ui::TwipsToPixels(widths[c]));
    // The view's own sorting is not switched on, so a header click reorders nothing by itself;
    // HeaderClick does it through the connection below.
    lvwList->header()->setSectionsClickable(true);
    lvwList->header()->setSortIndicatorShown(true);
    lvwList->setMinimumSize(ui::TwipsToPixels(9400), ui::TwipsToPixels(4000));
    listLayout->addWidget(lvwList, 1, 0, 1, 2);
    tabAcct->addTab(list, QStringLiteral("List"));

    auto *edit = new QWidget(tabAcct);
    auto *editLayout = new QGridLayout(edit);
    txtCode = field(edit, "txtCode");
    // The code is the key for both reading and saving a doctor, so it is set only from the list
    // and cannot be typed.
    txtCode->setEnabled(false);
    txtCode->setReadOnly(true);
    txtDescription = field(edit, "txtDescription");
    txtDescription->setEnabled(false);
    txtDoctorCode = field(edit, "txtDoctorCode");
    txtRate = field(edit, "txtRate");
    // Two characters, so 99 is the largest whole rate that can be typed.
    txtRate->setMaxLength(2);
    editLayout->addWidget(new QLabel(QStringLiteral("Code :"), edit), 0, 0);
    editLayout->addWidget(txtCode, 0, 1);
    editLayout->addWidget(new QLabel(QStringLiteral("Description :"), edit), 1, 0);
    editLayout->addWidget(txtDescription, 1, 1, 1, 2);
    editLayout->addWidget(new QLabel(QStringLiteral("Doctor Code :"), edit), 2, 0);
    editLayout->addWidget(txtDoctorCode, 2, 1);
    editLayout->addWidget(new QLabel(QStringLiteral("VAT Rate:"), edit), 3, 0);
    auto *rate = new QHBoxLayout;
    rate->addWidget(txtRate);
    rate->addWidget(new QLabel(QStringLiteral("%"), edit));
    rate->addStretch();
    editLayout->addLayout(rate, 3, 1);
    auto *editButtons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"), edit);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), edit);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    editButtons->addStretch();
    editButtons->addWidget(cmdSave);
    editButtons->addWidget(cmdCancel);
    editLayout->addLayout(editButtons, 4, 0, 1, 3);
    editLayout->setRowStretch(5, 1);
    tabAcct->addTab(edit, QStringLiteral("Edit"));

    auto *side = new QVBoxLayout;
    body->addLayout(side);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    side->addWidget(cmdClose);
    fraSorting = new QGroupBox(QStringLiteral("Sorting"), this);
    fraSorting->setObjectName(QStringLiteral("fraSorting"));
    auto *sorting = new QVBoxLayout(fraSorting);
    const char *sortCaptions[] = {"Code", "Desc"};
    for (int i = 0; i < 2; ++i) {
        optSort[i] = new QRadioButton(QLatin1String(sortCaptions[i]), fraSorting);
        optSort[i]->setObjectName(QStringLiteral("optSort(%1)").arg(i));
        sorting->addWidget(optSort[i]);
    }
    side->addWidget(fraSorting);
    side->addStretch();

    ui::SetCancelButton(this, cmdClose);
    // Down acts as Tab, which leads from the search box to the list, the next widget created on
    // that tab.
    ui::OnKeyDown(txtSearch, [](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode == Qt::Key_Down) {
            KeyCode = 0;
            ui::SendTab();
        }
    });
    ui::UpperCaseField(txtDoctorCode);
    for (QLineEdit *box : {txtDoctorCode, txtDescription})
        ui::OnKeyDown(box, [](int &KeyCode, Qt::KeyboardModifiers) {
            if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
                KeyCode = 0;
                ui::SendTab();
            }
        });
    // Only the cashier's own edits count as changes.
    for (QLineEdit *box : {txtDoctorCode, txtRate})
        connect(box, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { SearchAsTyped(); });
    connect(lvwList->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { HeaderClick(column); });
    ui::OnClick(optSort[0], [this] {
        if (optSort[0]->isChecked())
            SortBy(ColCode, Qt::AscendingOrder);
    });
    ui::OnClick(optSort[1], [this] {
        if (optSort[1]->isChecked())
            SortBy(ColName, Qt::AscendingOrder);
    });
    ui::OnClick(cmdSave, [this] { cmdSave_Click(); });
    ui::OnClick(cmdCancel, [this] { cmdCancel_Click(); });
    ui::OnClick(cmdClose, [this] { close(); });

    // Opens on "Edit" with no doctor, the list behind it loaded and sorted by name.
    txtCode->setText(QStringLiteral(" "));
    // Both fields hold a blank rather than empty text, which is why cmdSave_Click and
    // cmdCancel_Click trim the code before testing whether a doctor is chosen.
    txtDescription->setText(QStringLiteral(" "));
    // Selected before the signal is connected, so TabChanged does not run for the opening tab, and
    // Close and the sorting group stay enabled at first.
    tabAcct->setCurrentIndex(1);
    connect(tabAcct, &QTabWidget::currentChanged, this, [this](int index) { TabChanged(index); });
    m_changed = false;
    LoadDoctorList();
    optSort[1]->setChecked(true);
    ui::CenterOnScreen(this);
}

void frmBuildDV::LoadDoctorList()
{
    // The tree owns its items, so this deletes them and drops the selection; no item pointer may
    // be kept across a reload.
    lvwList->clear();
    try {
        db::Recordset rs = shell::CommonConnection().OpenRecordset(
                DoctorColumns + QStringLiteral(" ORDER BY DoctorName"));
        QList<QTreeWidgetItem *> items;
        for (; !rs.Eof(); rs.MoveNext())
            items << new QTreeWidgetItem(QStringList {
                    rs.Text(QStringLiteral("DoctorName")), rs.Text(QStringLiteral("DoctorID")),
                    rs.Text(QStringLiteral("DoctorCode")), rateText(rs)});
        lvwList->addTopLevelItems(items);
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The doctors cannot be listed."), e),
                   ui::OKOnly | ui::Critical);
    }
    // The query orders by name, but the rows are sorted again by the column and direction last
    // chosen, so a reload after Save or Cancel keeps the order the user had.
    lvwList->sortItems(m_sortColumn, m_sortOrder);
}

// Needs txtCode set first, as it is the key of the query. The doctor is read again rather than
// copied from the list row, so values stored since the list was loaded are shown.
void frmBuildDV::LoadDoctorDetails()
{
    try {
        const db::Recordset rs = shell::CommonConnection().OpenRecordset(
                DoctorColumns + QStringLiteral(" WHERE DoctorID = ?"), {txtCode->text()});
        if (!rs.Eof()) {
            txtDescription->setText(rs.Text(QStringLiteral("DoctorName")));
            txtDoctorCode->setText(rs.Text(QStringLiteral("DoctorCode")));
            txtRate->setText(rateText(rs));
        }
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(QStringLiteral("The doctor cannot be read."), e),
                   ui::OKOnly | ui::Critical);
    }
    m_changed = false;
}

// Database errors are left to the caller: cmdSave_Click reports them and keeps the Edit tab open.
void frmBuildDV::UpdateDoctorCode()
{
    shell::CommonConnection().Execute(db::ProcedureCall(QStringLiteral("sp_Update_DoctorCode"))
                                              .Text(txtCode->text())
                                              .Text(txtDoctorCode->text())
                                              .Text(txtRate->text()));
}

// Sorting goes through here so that the choice is remembered: LoadDoctorList applies it again and
// HeaderClick works out the next direction from it.
void frmBuildDV::SortBy(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    lvwList->sortItems(column, order);
}

// With the list ascending by name, a click on the Code header sorts by code descending, and a
// second click there turns it ascending.
void frmBuildDV::HeaderClick(int column)
{
    // The order flips whichever column was sorted before.
    SortBy(column, m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmBuildDV::SearchAsTyped()
{
    // The rows are tried in their displayed order and the first match wins: "sa" stops at the
    // first name beginning with SA in any case. Empty text matches the first row, and text that
    // matches nothing leaves the selection alone.
    const QString typed = db::TrimBlanks(txtSearch->text());
    for (int i = 0; i < lvwList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwList->topLevelItem(i);
        if (item->text(ColName).startsWith(typed, Qt::CaseInsensitive)) {
            // Making the row current also selects it, so a later change to the Edit tab opens this
            // doctor.
            lvwList->setCurrentItem(item);
            lvwList->scrollToItem(item);
            return;
        }
    }
}

void frmBuildDV::TabChanged(int index)
{
    if (index == 1) {
        m_changed = false;
        const QList<QTreeWidgetItem *> selected = lvwList->selectedItems();
        if (!selected.isEmpty()) {
            txtCode->setText(selected.first()->text(ColCode));
            LoadDoctorDetails();
        }
        // Closing and sorting belong to the list; they come back when the list tab is shown again.
        cmdClose->setEnabled(false);
        fraSorting->setEnabled(false);
    } else {
        // Clearing a box that held text emits textChanged, so SearchAsTyped runs with empty text
        // and makes the first row current.
        txtSearch->clear();
        cmdClose->setEnabled(true);
        fraSorting->setEnabled(true);
    }
}

void frmBuildDV::cmdSave_Click()
{
    // Saving the blank code of the opening tab would store nothing useful.
    if (db::TrimBlanks(txtCode->text()).isEmpty()) {
        ui::MsgBox(QStringLiteral("Please choose a doctor from the list first."),
                   ui::OKOnly | ui::Information);
        return;
    }
    try {
        UpdateDoctorCode();
    } catch (const std::exception &e) {
        ui::MsgBox(
                CommandGuard::ErrorText(QStringLiteral("The doctor's code could not be saved."), e),
                ui::OKOnly | ui::Critical);
        // Staying on the tab keeps what was typed, so the save can be tried again.
        return;
    }
    ui::MsgBox(QStringLiteral("Code updated."), ui::OKOnly | ui::Information);
    BackToList();
}

void frmBuildDV::cmdCancel_Click()
{
    // The question comes only when a doctor is chosen and something was typed since the last load.
    // No is the default button, so a hasty Enter keeps the edits; any answer but No discards them.
    if (!db::TrimBlanks(txtCode->text()).isEmpty() && m_changed
        && ui::MsgBox(QStringLiteral("Changes will be ignored! Do you wish to Cancel?"),
                      ui::YesNo | ui::Exclamation | ui::DefaultButton2, QStringLiteral("Warning"))
                == ui::Answer::No)
        return;
    BackToList();
}

void frmBuildDV::BackToList()
{
    // Reloaded before the switch so that the list appears with the stored values. The switch then
    // runs TabChanged, which empties the search box and enables Close and the sorting group.
    LoadDoctorList();
    tabAcct->setCurrentIndex(0);
}
