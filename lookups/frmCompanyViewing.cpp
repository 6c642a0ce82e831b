/*
 * Lists paying companies in a grid and narrows the list by a typed name. Each opening sets up the
 * grid and loads it with an empty search; after that, Enter in the text box and the search button
 * both run LoadCompany on the typed text. Nothing is handed back to the caller.
 */
#include "frmCompanyViewing.h"

#include "GridRows.h"
#include "controls/ctlGrid.h"
#include "platform/db/ProcedureCall.h"
#include "platform/ui/Display.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

frmCompanyViewing::frmCompanyViewing(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompanyViewing"));
    setWindowTitle(QStringLiteral("Company Viewing"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    grdCompany = new ctlGrid(this);
    grdCompany->setObjectName(QStringLiteral("grdCompany"));
    grdCompany->setMinimumSize(ui::TwipsToPixels(10300), ui::TwipsToPixels(5000));
    lblNote = new QLabel(QStringLiteral("Initial loading displays top 500 records. To view "
                                        "company account, type company name then press "
                                        "<ENTER>."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setTextFormat(Qt::PlainText);

    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Company Name"), this), 0, 0);
    layout->addWidget(txtSearch, 0, 1);
    layout->addWidget(cmdSearch, 0, 2);
    layout->addWidget(grdCompany, 1, 0, 1, 3);
    layout->addWidget(lblNote, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    // The window takes its size from the layout and cannot be dragged larger, so the grid's
    // minimum size in effect sets how big it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::SetUpForm(this);
    ui::OnKeyPress(txtSearch, [this](int &KeyAscii) {
        // 13 is the Enter key. Its code is set to 0 to use the key up, since Enter in a dialog can
        // also press a push button such as cmdSearch and start the search again.
        if (KeyAscii == 13) {
            KeyAscii = 0;
            LoadCompany(txtSearch->text());
        }
    });
    ui::OnClick(cmdSearch, [this] { LoadCompany(txtSearch->text()); });
}

void frmCompanyViewing::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    // The columns have to be in place before LoadCompany puts rows in them. Both run on each
    // opening, so the list starts unfiltered again.
    InitializeGrid();
    LoadCompany(QString());
    adjustSize();
    ui::CenterOnScreen(this);
    txtSearch->setFocus();
}

void frmCompanyViewing::InitializeGrid()
{
    // Headings and widths pair up by position: the untitled first column gets 200, ACCOUNT # gets
    // 2000, ACCOUNT NAME 4200 and CLASS 3500. A new column needs an entry in both lists.
    lookups::SetUpListGrid(grdCompany,
                           {QString(), QStringLiteral("ACCOUNT #"), QStringLiteral("ACCOUNT NAME"),
                            QStringLiteral("CLASS")},
                           {200, 2000, 4200, 3500});
}

void frmCompanyViewing::LoadCompany(const QString &text)
{
    ui::Hourglass hourglass;
    // The three names must match the columns the procedure returns, and their order follows the
    // three titled grid columns. The untitled first column has no field of its own.
    lookups::FillGridFromCall(
            grdCompany, db::ProcedureCall(QStringLiteral("Billing..Cash_ViewCompany")).Text(text),
            {QStringLiteral("AccountNum"), QStringLiteral("Company"), QStringLiteral("Class")});
}
