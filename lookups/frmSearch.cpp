/*
 * Runs a modal pick list: a search text fills the list, and the code of the chosen row becomes the
 * result. A non-spontaneous showing goes through load(), which clears the old result and calls the
 * virtual LoadRows(). From then on a key in the search box sets m_typed, and the text change that
 * follows sees it and calls Refill(). Moves in the list copy row text back into the box, except
 * while m_filling is set. Select() ends the dialog with m_valid true, and m_variant decides the
 * differences in layout and behaviour.
 */
#include "frmSearch.h"

#include "platform/db/Connection.h"
#include "platform/search/ctlSearchList.h"
#include "platform/ui/Display.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "services/CommandGuard.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QFont makeFont(const QString &family, double points, bool bold, bool italic = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QRect twips(int left, int top, int width, int height)
{
    return QRect(ui::TwipsToPixels(left), ui::TwipsToPixels(top), ui::TwipsToPixels(width),
                 ui::TwipsToPixels(height));
}

} // namespace

frmSearch::frmSearch(QWidget *parent, Variant variant)
    : QDialog(parent)
    , lblTitle(new QLabel(this))
    , lblSTitle(new QLabel(this))
    , lblHospital(new QLabel(this))
    , txtSearchStr(new QLineEdit(this))
    , cmdSelect(new QPushButton(QStringLiteral("&Select"), this))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , fraDispWinFrame(new QGroupBox(QStringLiteral("Records List"), this))
    , grdDispWindow(new ctlSearchList(fraDispWinFrame))
    , m_variant(variant)
{
    setObjectName(QStringLiteral("frmSearch"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblSTitle->setObjectName(QStringLiteral("lblSTitle"));
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));

    // Fixed single border, no minimise or maximise button.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::WindowCloseButtonHint)
                   & ~(Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    const bool wide = variant == Variant::Assessments;
    const int width = wide ? 11610 : 8400;
    setFixedSize(ui::TwipsToPixels(width), ui::TwipsToPixels(wide ? 7140 : 6870));

    const QFont title = makeFont(QStringLiteral("Tahoma"), 18, true);
    lblTitle->setGeometry(twips(0, 0, width, 600));
    lblTitle->setFont(title);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setAutoFillBackground(true);
    QPalette band = lblTitle->palette();
    band.setColor(QPalette::Window, ui::Color(0x80000002)); // active title
    band.setColor(QPalette::WindowText, ui::Color(ui::SystemWindowFrame));
    lblTitle->setPalette(band);
    // The caption is drawn twice: this label sits 30 twips right of and below lblTitle and is
    // stacked above it, so lblTitle shows as a shadow. The background has to stay transparent for
    // that.
    lblSTitle->setGeometry(twips(30, 30, width, 600));
    lblSTitle->setFont(title);
    lblSTitle->setAlignment(Qt::AlignCenter);
    lblSTitle->setAttribute(Qt::WA_TranslucentBackground);
    ui::SetTextColor(lblSTitle, ui::Color(0x8000000E)); // highlight text

    lblHospital->setGeometry(twips(0, 630, width, 300));
    lblHospital->setFont(makeFont(QStringLiteral("Arial"), 9.75, true, true));
    lblHospital->setAlignment(Qt::AlignCenter);
    ui::SetTextColor(lblHospital, ui::Color(0x0000FFFF)); // yellow

    const int boxWidth = wide ? 9945 : 6300;
    const int buttonLeft = 120 + boxWidth + 180;
    // Narrow form: the buttons start at 120 + 6300 + 180 = 6600, and 8400 - 6600 - 150 = 1650
    // leaves the full width. Wide form: they start at 10245, and 11610 - 10245 - 150 = 1215, so
    // they shrink to keep the right margin.
    const int buttonWidth = std::min(1650, width - buttonLeft - 150);
    txtSearchStr->setGeometry(twips(120, 1050, boxWidth, 360));
    txtSearchStr->setFont(makeFont(QStringLiteral("Arial"), 9, true));
    ui::SetTextColor(txtSearchStr, ui::Color(0x00800000)); // dark blue
    cmdSelect->setGeometry(twips(buttonLeft, 1020, buttonWidth, 420));
    cmdCancel->setGeometry(twips(buttonLeft, 1500, buttonWidth, 420));

    fraDispWinFrame->setGeometry(twips(120, 2010, width - 240, wide ? 4500 : 4740));
    auto *frameLayout = new QVBoxLayout(fraDispWinFrame);
    frameLayout->addWidget(grdDispWindow);

    setTabOrder(txtSearchStr, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
    setTabOrder(cmdCancel, grdDispWindow);

    if (variant == Variant::HospitalNumbers) {
        ui::SetUpForm(this); // the window only: not even Escape
        return;
    }

    ui::SetCancelButton(this, cmdCancel);
    ui::OnKeyPress(txtSearchStr, [](int &KeyAscii) { KeyAscii = ui::UpperCaseKey(KeyAscii); });
    // The key press arrives before the text change it causes, so m_typed is already set when the
    // change handler below tests it. Down and Enter leave m_typed as it was.
    ui::OnKeyDown(txtSearchStr, [this](int &KeyCode, Qt::KeyboardModifiers) {
        const bool companyList = m_variant == Variant::CompanyList;
        const bool vouchers = m_variant == Variant::Vouchers;
        if (KeyCode == Qt::Key_Down) {
            if (!companyList && !vouchers)
                grdDispWindow->SetCurrentRow(grdDispWindow->TopRow());
            grdDispWindow->setFocus(Qt::OtherFocusReason);
            KeyCode = 0;
        } else if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            if (companyList) {
                Select();
            } else if (grdDispWindow->RowCount() > 0) {
                if (!vouchers)
                    grdDispWindow->SetCurrentRow(grdDispWindow->TopRow());
                Select();
            }
            KeyCode = 0;
        } else {
            // Any other key, even one that changes nothing: the next change refills.
            m_typed = true;
        }
    });
    // The setText() in CopyToSearchBox() lands here as well; without the m_typed test, walking
    // through the list would start a new query for each row.
    ui::OnChange(txtSearchStr, [this] {
        if (m_typed)
            Refill();
    });
    txtSearchStr->installEventFilter(this);

    connect(grdDispWindow, &ctlSearchList::CurrentRowChanged, this, [this](int row) {
        // The row's description goes into the box; only a typed change refills.
        if (m_filling || row < 0 || m_variant == Variant::CompanyList)
            return;
        CopyToSearchBox(row, m_variant == Variant::Assessments ? 2 : 0);
    });
    connect(grdDispWindow, &ctlSearchList::RowPicked, this, [this] {
        if (cmdSelect->isEnabled())
            Select();
    });
    ui::OnClick(cmdSelect, [this] { Select(); });
    ui::OnClick(cmdCancel, [this] { Cancel(); });
}

void frmSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    load();
}

bool frmSearch::eventFilter(QObject *watched, QEvent *event)
{
    // The selection waits for the next turn of the event loop, because the rest of the focus
    // handling, such as the mouse click that gave the focus, could undo it. The event itself is
    // still passed on.
    if (watched == txtSearchStr && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, txtSearchStr, [box = txtSearchStr] { box->selectAll(); });
    return QDialog::eventFilter(watched, event);
}

void frmSearch::load()
{
    // The result is cleared first, so a showing closed without a choice cannot hand back the
    // previous one. Setting m_widthsForColumns to -1 makes the first fill set the column widths
    // again.
    m_valid = false;
    m_resultCode.clear();
    m_typed = false;
    m_widthsForColumns = -1;

    lblHospital->setText(State().HospitalName);
    setWindowTitle(m_caption);
    lblSTitle->setText(m_caption);
    lblTitle->setText(m_caption);

    // The first fill searches with the criteria directly. Signals are blocked while the box takes
    // the same text, which leaves the filling to LoadRows() below.
    m_searchText = m_criteria;
    {
        const QSignalBlocker block(txtSearchStr);
        txtSearchStr->setText(m_criteria);
    }
    LoadRows();

    ui::CenterOnScreen(this);
    txtSearchStr->setFocus(Qt::ActiveWindowFocusReason);
}

// An empty query and a failed one both end with a cleared list; the failure is shown to the user
// first. The error stops here, so the dialog stays open and the search can be tried again.
void frmSearch::FillSearchList()
{
    db::Recordset rows;
    try {
        if (!m_query.IsEmpty())
            rows = m_query.Open(shell::CommonConnection(), m_searchText);
    } catch (...) {
        CommandGuard::ShowCurrentError();
        rows = db::Recordset();
    }
    // Read before the new rows replace the old ones. For Assessments, current row 7 with 5 new
    // rows becomes min(7, 4) = 4; row 0 is not restored.
    const int current = grdDispWindow->CurrentRow();
    // While this is set, row changes caused by the fill are not copied into the search box, where
    // they would overwrite what the user is typing.
    m_filling = true;
    if (rows.IsOpen())
        grdDispWindow->SetRecordset(rows);
    else
        grdDispWindow->Clear();
    if (m_variant == Variant::Assessments && current > 0)
        grdDispWindow->SetCurrentRow(std::min(current, grdDispWindow->RowCount() - 1));
    m_filling = false;
    if (m_variant == Variant::CompanyList) {
        // The list chooses no row and leaves Select as it is.
        grdDispWindow->selectionModel()->clear();
        return;
    }
    applyColumnWidths();
    cmdSelect->setEnabled(grdDispWindow->RowCount() > 0);
    // Set a second time because AfterFill() may move the current row. The widths and the button
    // come first, so an override can still change both.
    m_filling = true;
    AfterFill();
    m_filling = false;
}

void frmSearch::CopyToSearchBox(int row, int column)
{
    // The voucher list forgets a key that changed nothing; the others refill on the copy.
    if (m_variant == Variant::Vouchers)
        m_typed = false;
    txtSearchStr->setText(grdDispWindow->Text(row, column));
}

void frmSearch::applyColumnWidths()
{
    // Set once for each shape of result; a refill with the same columns keeps them.
    if (grdDispWindow->ColumnCount() == m_widthsForColumns)
        return;
    m_widthsForColumns = grdDispWindow->ColumnCount();
    grdDispWindow->SetFixedColumnWidth(ui::TwipsToPixels(200));
    if (m_variant == Variant::Assessments) {
        // The revenue code is not shown; columns 2 and 4 keep the default width.
        const int standard = grdDispWindow->horizontalHeader()->defaultSectionSize();
        grdDispWindow->SetColumnWidths({0, standard, ui::TwipsToPixels(3000), standard,
                                        ui::TwipsToPixels(3000), ui::TwipsToPixels(1500)});
        return;
    }
    if (m_variant == Variant::Vouchers) {
        QList<int> widths;
        for (int twips : {1500, 4000, 1000, 1500, 1500, 1500, 1500, 1500, 1500, 3000})
            widths << ui::TwipsToPixels(twips);
        grdDispWindow->SetColumnWidths(widths); // those of the columns the listing has
        return;
    }
    grdDispWindow->SetColumnWidths(
            {ui::TwipsToPixels(4150), ui::TwipsToPixels(1500), ui::TwipsToPixels(1500)});
}

void frmSearch::Refill()
{
    m_searchText = txtSearchStr->text();
    FillSearchList();
    // Dropped after the fill, so a later change made by code does not query again until another
    // key is pressed.
    m_typed = false;
}

void frmSearch::Select()
{
    if (m_variant == Variant::CompanyList) {
        // Reads the selection, which FillSearchList() empties after each fill, so a company has to
        // be chosen explicitly. Columns count from 0, so 1 is the code.
        const QModelIndexList picked = grdDispWindow->selectionModel()->selectedRows();
        if (picked.isEmpty())
            return;
        m_resultCode = grdDispWindow->Text(picked.first().row(), 1);
        m_valid = true;
        accept();
        return;
    }
    int row = grdDispWindow->CurrentRow();
    if (row < 0) {
        if (m_variant == Variant::Vouchers)
            return; // only the header: nothing to take
        row = 0;
        grdDispWindow->SetCurrentRow(row);
    }
    // Asked before anything is stored: a refusal leaves m_valid false and the dialog open for
    // another choice.
    if (!AcceptRow(row))
        return;
    m_resultCode = grdDispWindow->Text(row, m_variant == Variant::Vouchers ? 0 : 1);
    m_valid = true;
    accept();
}

void frmSearch::Cancel()
{
    // Closing from the title bar does not come through here; Valid() is then false because load()
    // cleared it.
    m_valid = false;
    reject();
}
