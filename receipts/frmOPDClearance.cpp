/*
 * Lists out-patients in a grid and prints a clearance slip for the current row. Showing the dialog
 * runs a first search with an empty text; Enter in the box or the search button runs it again with
 * what was typed. OK and a double click both lead to PrintSlip, which takes the patient from the
 * grid and not from the database. Search therefore decides what can be printed, and it also
 * switches the grid on or off.
 */
#include "frmOPDClearance.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "services/CommandGuard.h"
#include "services/ReportRunner.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Sizes the Widths table and bounds the loops over it, so a new column needs a width as well.
constexpr int Columns = 5;
// Twips: the row-header column, then the visit, hospital number, name and date.
constexpr int Widths[Columns] = {1, 1200, 1000, 3000, 1000};

} // namespace

frmOPDClearance::frmOPDClearance(QWidget *parent)
    : QDialog(parent)
    , lblTitle(new QLabel(QStringLiteral("PATIENT'S LIST ")))
    , txtCash(new QLineEdit)
    , cmdSearch(new QPushButton)
    , VAZFlexCash(new FlexGrid)
    , cmdOK(new QPushButton(QStringLiteral("&OK")))
    , cmdCancel(new QPushButton(QStringLiteral("&Cancel")))
{
    setObjectName(QStringLiteral("frmOPDClearance"));
    // No caption and no control box; the window keeps its place and size.
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(ui::BoldFont(lblTitle, 12));
    txtCash->setObjectName(QStringLiteral("txtCash"));
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    VAZFlexCash->setObjectName(QStringLiteral("VAZFlexCash"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *search = new QHBoxLayout;
    search->addWidget(txtCash, 1);
    search->addWidget(cmdSearch);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addLayout(search);
    layout->addWidget(VAZFlexCash, 1);
    layout->addLayout(buttons);
    setFixedSize(ui::TwipsToPixels(7200), ui::TwipsToPixels(5400));

    ui::SetUpForm(this);
    ui::UseFocusColor(txtCash);
    // Enter is swallowed and searches directly, leaving the focus in the box for another try.
    // Other keys are upper-cased.
    ui::OnKeyPress(txtCash, [this](int &KeyAscii) {
        if (KeyAscii == 13) {
            KeyAscii = 0;
            Search(txtCash->text());
        } else {
            KeyAscii = ui::UpperCaseKey(KeyAscii);
        }
    });
    ui::OnClick(cmdSearch, [this] { Search(txtCash->text()); });
    ui::OnClick(cmdOK, [this] { PrintSlip(); });
    ui::OnClick(cmdCancel, [this] { close(); });
    connect(VAZFlexCash, &FlexGrid::DblClick, this, [this] { PrintSlip(); });

    VAZFlexCash->setEnabled(true);
    setUpGrid();
}

void frmOPDClearance::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps the current listing and position; a show made by the program
    // lists afresh.
    if (event->spontaneous())
        return;
    ui::CenterOnScreen(this);
    // The first listing comes with the opening, so a failed one is shown over the dialog.
    Search(QString());
    txtCash->setFocus();
}

void frmOPDClearance::setUpGrid()
{
    // Starts with two rows, before any data has been fetched. The widths are set after the format
    // string so that the values in Widths are the last ones applied.
    VAZFlexCash->SetRows(2);
    VAZFlexCash->SetCols(Columns);
    VAZFlexCash->SetFormatString(
            QStringLiteral(" |<HOSP. #|<PATIENT NAME                  |<ADM. DATE "));
    for (int col = 0; col < Columns; ++col)
        VAZFlexCash->SetColWidth(col, Widths[col]);
}

// The text goes to the procedure as typed, without trimming. An error is shown here and does not
// reach the caller.
void frmOPDClearance::Search(const QString &text)
{
    try {
        ui::Hourglass hourglass;
        db::Recordset rs
                = shell::CommonConnection()
                          .Execute(db::ProcedureCall(
                                           QStringLiteral("Billing..spCash_OPDClearancePatient"))
                                           .Text(text))
                          .First();
        VAZFlexCash->FillFromRecordset(rs);
        // The widths are applied again after the fill. The loop stops at the smaller of the two
        // column counts, so a result that leaves the grid with four columns gets widths for 0 to 3
        // only.
        for (int col = 0; col < Columns && col < VAZFlexCash->Cols(); ++col)
            VAZFlexCash->SetColWidth(col, Widths[col]);
    } catch (const std::exception &) {
        // Returning here skips the enabling step below, so the grid stays enabled or disabled as
        // it was before the search.
        CommandGuard::ShowCurrentError();
        return;
    }
    // No rows beyond the fixed ones means nobody was found. With one fixed row, the grid grows to
    // two, the blank row 1 becomes current and the grid is disabled.
    if (VAZFlexCash->Rows() <= VAZFlexCash->FixedRows()) {
        VAZFlexCash->SetRows(VAZFlexCash->FixedRows() + 1);
        VAZFlexCash->SetRow(VAZFlexCash->FixedRows());
        VAZFlexCash->setEnabled(false);
    } else {
        // A later search that finds patients makes the list usable again.
        VAZFlexCash->setEnabled(true);
    }
}

void frmOPDClearance::PrintSlip()
{
    const RuntimeState &st = State();
    const int row = VAZFlexCash->Row();
    // The order of this list matters, as the values carry no names. Columns count from 0 with the
    // row header first, so 2 is the hospital number and 3 the patient's name. With no current
    // user, the employee name is empty.
    const QVariantList values {
            VAZFlexCash->GetText(row, 2), VAZFlexCash->GetText(row, 3), QStringLiteral("OPD"),
            st.CurrentUser ? st.CurrentUser->EmployeeName() : QString(), st.HospitalAddress};
    CommandGuard::Run([&] {
        {
            // The inner block ends the hourglass before the modal viewer opens. If opening the
            // report throws, the viewer is not shown.
            ui::Hourglass hourglass;
            ReportRunner::OpenReport(
                    QStringLiteral("BILLING"),
                    st.ReportPath + QStringLiteral("\\OPDCashierClearanceSlip.rpt"), values);
        }
        ReportRunner::ShowReport(false, QStringLiteral("Cashier's Clearance Slip"), false, true);
    });
}
