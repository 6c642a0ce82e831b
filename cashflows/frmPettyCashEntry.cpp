/*
 * Takes in a petty-cash entry: a payee chosen by type, the header fields, a grid of revenue and
 * item lines with debit and credit, and the resulting amounts. Leaving the payment type box
 * empties the form and sets PaymentTypeCode, on which the payee search and the hints depend; the
 * grid stays disabled until a payee is found or, for Others, the description is left. A single
 * line edit is laid over the current grid cell as its editor, and its text must be back in the
 * cell before it moves on. A debit or credit feeds the row total, the row totals the gross, and
 * the gross less commission and tax the net.
 */
#include "frmPettyCashEntry.h"

#include "controls/FlexGrid.h"
#include "platform/db/Connection.h"
#include "platform/db/TextForms.h"
#include "platform/search/clsCashierSearch.h"
#include "platform/search/clsCodeSearch.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "services/Module2.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Shared by the cell editor and the header fields' focus colour, so the place being typed in looks
// alike in both.
constexpr quint32 EntryBackColor = 0x00C0FFFF;
// These numbers belong to two different searches: 101 and 104 to 106 go to the cashier search, 1
// goes to the code search.
constexpr int InpatientListing = 104;
constexpr int OutpatientListing = 105;
constexpr int EmployeeListing = 106;
constexpr int RevenueListing = 101;
constexpr int DoctorListing = 1;

// Column titles parted by bars, one for each column from 0 to ColTotal, with the caret asking for
// centring. It must change together with the widths in Setup_Grid.
const char *const FormatString = "  |^RevenueID|^ItemID|^Description|^Debit|^Credit|^Total";

// Returns the same pointer in its own type, so a widget can be created, named and assigned in one
// expression.
template<class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Gives "Last, First". The comma is there even when a name part is empty.
QString joinedName(const SearchRecord &record)
{
    return record.Field(QStringLiteral("LastName")) + QStringLiteral(", ")
            + record.Field(QStringLiteral("FirstName"));
}

// Throws where the search is not set up. It is called inside the function given to lookUp, which
// turns the throw into a message.
clsCashierSearch &cashierSearch()
{
    if (!State().CashierSearch)
        throw db::DbError(db::errors::NotOpen, QStringLiteral("Petty Cash Entry"),
                          QStringLiteral("The patient search is not set up."));
    return *State().CashierSearch;
}

// The same guard for the code search, which the doctor look-up uses.
clsCodeSearch &codeSearch()
{
    if (!State().CodeSearch)
        throw db::DbError(db::errors::NotOpen, QStringLiteral("Petty Cash Entry"),
                          QStringLiteral("The code search is not set up."));
    return *State().CodeSearch;
}

// "0.00" for empty text and numbers; any other text stays as typed.
QString formattedAmount(const QString &text)
{
    if (db::TrimBlanks(text).isEmpty())
        return QStringLiteral("0.00");
    if (Module1::IsNumeric(text))
        return db::AmountText(Module1::NumberOrZero(text));
    return text;
}

} // namespace

// The order counts: the handlers need the widgets, and Setup_Grid works on both the grid and its
// editor.
frmPettyCashEntry::frmPettyCashEntry(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPettyCashEntry"));
    setWindowTitle(QStringLiteral("Petty Cash Entry"));
    // CustomizeWindowHint drops the default title bar buttons, so the wanted ones are named one by
    // one; maximize is left out because the size is fixed.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Closing the form deletes it, so it must be created with new, and a pointer kept elsewhere is
    // dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildLayout();
    ConnectHandlers();
    Setup_Grid();
    cmdSavePrint->setEnabled(false);
    fraDetails->setEnabled(false);
}

frmPettyCashEntry::~frmPettyCashEntry()
{
    // The children go after this body: a focus leaving one of them then must not reach
    // handlers that read the others.
    for (QWidget *child : findChildren<QWidget *>())
        ui::ForgetHandlers(child);
}

void frmPettyCashEntry::BuildLayout()
{
    auto label = [this](const char *name, const QString &caption) {
        return named(new QLabel(caption, this), name);
    };
    auto field = [this](const char *name) { return named(new QLineEdit(this), name); };

    lblPaymentType = label("lblPaymentType", QStringLiteral("Payment Type"));
    cmbPaymentType = named(new QComboBox(this), "cmbPaymentType");
    // Text can be typed as well as chosen, and NoInsert keeps what is typed out of the list.
    cmbPaymentType->setEditable(true);
    cmbPaymentType->setInsertPolicy(QComboBox::NoInsert);
    cmbPaymentType->addItems({QStringLiteral("In-patients"), QStringLiteral("Out-patients"),
                              QStringLiteral("Employees"), QStringLiteral("Doctors"),
                              QStringLiteral("Others")});
    // This just shows the type; it takes effect when the box loses the focus.
    cmbPaymentType->setCurrentText(QStringLiteral("Others"));

    lblIDNum = label("lblIDNum", QStringLiteral("Admission Number"));
    txtIDNum = field("txtIDNum");
    lblHospNum = label("lblHospNum", QStringLiteral("Hospital Number"));
    txtHospNum = field("txtHospNum");
    lblPatientName = label("lblPatientName", QStringLiteral("Patient Name  :"));
    txtPatientName = field("txtPatientName");
    txtPatientName->setMaxLength(50);
    lblConfinement = label("lblConfinement", QStringLiteral("Confinement   :"));
    txtConfinement = field("txtConfinement");
    lblORNumber = label("lblORNumber", QStringLiteral("Petty Cash No."));
    txtORNumber = field("txtORNumber");
    lblCheckNumber = label("lblCheckNumber", QStringLiteral("Check Number"));
    txtCheckNumber = field("txtCheckNumber");
    lblCreditCard = label("lblCreditCard", QStringLiteral("Credit Card"));
    txtCreditCard = field("txtCreditCard");
    lblBank = label("lblBank", QStringLiteral("Bank / Branch"));
    txtBank = field("txtBank");
    lblPaymentFor = label("lblPaymentFor", QStringLiteral("Payment For    :"));
    txtPaymentFor = field("txtPaymentFor");
    txtPaymentFor->setReadOnly(true);
    lblAmountEntered = label("lblAmountEntered", QStringLiteral("Gross Amount :"));
    txtAmountEntered = field("txtAmountEntered");
    txtAmountEntered->setReadOnly(true);
    lblCommission = label("lblCommission", QStringLiteral("Commission    :"));
    txtCommission = field("txtCommission");
    lblWTax = label("lblWTax", QStringLiteral("W/holding Tax :"));
    txtWTax = field("txtWTax");
    lblNetAmount = label("lblNetAmount", QStringLiteral("Net Amount     :"));
    txtNetAmount = field("txtNetAmount");
    txtNetAmount->setReadOnly(true);
    for (QLineEdit *amount : {txtAmountEntered, txtCommission, txtWTax, txtNetAmount})
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *header = new QGridLayout;
    const QList<std::pair<QLabel *, QWidget *>> left {{lblPaymentType, cmbPaymentType},
                                                      {lblIDNum, txtIDNum},
                                                      {lblHospNum, txtHospNum},
                                                      {lblPatientName, txtPatientName},
                                                      {lblConfinement, txtConfinement},
                                                      {lblORNumber, txtORNumber},
                                                      {lblCheckNumber, txtCheckNumber},
                                                      {lblCreditCard, txtCreditCard},
                                                      {lblBank, txtBank}};
    for (int r = 0; r < left.size(); ++r) {
        header->addWidget(left[r].first, r, 0);
        header->addWidget(left[r].second, r, 1);
    }
    const QList<std::pair<QLabel *, QWidget *>> right {{lblPaymentFor, txtPaymentFor},
                                                       {lblAmountEntered, txtAmountEntered},
                                                       {lblCommission, txtCommission},
                                                       {lblWTax, txtWTax},
                                                       {lblNetAmount, txtNetAmount}};
    for (int r = 0; r < right.size(); ++r) {
        header->addWidget(right[r].first, r, 2);
        header->addWidget(right[r].second, r, 3);
    }
    // Sizes are given in twips, 1440 to the inch: at 96 pixels to the inch 4500 twips are 300
    // pixels.
    header->setColumnMinimumWidth(1, ui::TwipsToPixels(4500));
    header->setColumnMinimumWidth(3, ui::TwipsToPixels(2500));

    fraDetails = named(new QGroupBox(QStringLiteral("Details"), this), "fraDetails");
    grdEntry = named(new FlexGrid(fraDetails), "grdEntry");
    grdEntry->setMinimumSize(ui::TwipsToPixels(10200), ui::TwipsToPixels(3000));
    // The editor shares the grid's parent but stays out of the layout, which would otherwise undo
    // the geometry that Show_CellEditor gives it.
    txtEntry = named(new QLineEdit(fraDetails), "txtEntry");
    txtEntry->setFrame(false);
    txtEntry->setFont(QFont(QStringLiteral("Tahoma"), 9));
    ui::SetBackColor(txtEntry, ui::Color(EntryBackColor));
    txtEntry->hide();
    auto *details = new QVBoxLayout(fraDetails);
    details->addWidget(grdEntry);

    imgHelp = named(new QLabel(this), "imgHelp");
    imgHelp->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    lblHelpTip = named(new QLabel(QStringLiteral("Help Tip"), this), "lblHelpTip");

    cmdSavePrint = named(new QPushButton(QStringLiteral("&Print/Save"), this), "cmdSavePrint");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdIgnore = named(new QPushButton(QStringLiteral("&Ignore"), this), "cmdIgnore");
    cmdExit = named(new QPushButton(QStringLiteral("E&xit"), this), "cmdExit");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *button : {cmdSavePrint, cmdSave, cmdIgnore, cmdExit})
        buttons->addWidget(button);
    auto *help = new QHBoxLayout;
    help->addWidget(imgHelp);
    help->addWidget(lblHelpTip, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(fraDetails, 1);
    layout->addLayout(buttons);
    layout->addLayout(help);
    // The window follows its size hint, so it can shrink or grow as payee rows are hidden and
    // shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The field order, which Enter follows as Tab does.
    const QList<QWidget *> order {cmbPaymentType, txtIDNum,    txtHospNum,     txtPatientName,
                                  txtConfinement, txtORNumber, txtCheckNumber, txtCreditCard,
                                  txtBank,        grdEntry,    txtPaymentFor,  txtAmountEntered,
                                  txtCommission,  txtWTax,     txtNetAmount,   cmdSavePrint,
                                  cmdSave,        cmdIgnore,   cmdExit};
    // Starts at the second widget, because each step links a widget to the one before it.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Keeps the editor out of the Tab chain. Show_CellEditor can still give it the focus from
    // code.
    txtEntry->setFocusPolicy(Qt::ClickFocus);
}

void frmPettyCashEntry::ConnectHandlers()
{
    ui::SetUpForm(this);
    ui::UseFocusColor({txtIDNum, txtHospNum, txtPatientName, txtConfinement, txtORNumber,
                       txtCheckNumber, txtCreditCard, txtBank, txtPaymentFor, txtAmountEntered,
                       txtCommission, txtWTax},
                      ui::Color(EntryBackColor));
    // One handler serves all these fields and is told which one the key came from; the cell editor
    // has its own.
    for (QWidget *field : std::initializer_list<QWidget *> {
                 cmbPaymentType, txtIDNum, txtHospNum, txtPatientName, txtConfinement, txtORNumber,
                 txtCheckNumber, txtCreditCard, txtBank, txtPaymentFor, txtAmountEntered,
                 txtCommission, txtWTax, txtNetAmount})
        ui::OnKeyPress(field, [this, field](int &KeyAscii) { HeaderKeyPress(field, KeyAscii); });

    ui::OnGotFocus(cmbPaymentType,
                   [this] { lblHelpTip->setText(QStringLiteral("Choose the type of refund")); });
    ui::OnLostFocus(cmbPaymentType, [this] { cmbPaymentType_LostFocus(); });
    // The hint depends on the type set when the type box was left. Others has no hint here, as its
    // number field is hidden.
    ui::OnGotFocus(txtIDNum, [this] {
        if (PaymentTypeCode == QLatin1String("I") || PaymentTypeCode == QLatin1String("O"))
            lblHelpTip->setText(QStringLiteral(
                    "Type Admission Number or Last Name to search then press ENTER Key."));
        else if (PaymentTypeCode == QLatin1String("E"))
            lblHelpTip->setText(QStringLiteral(
                    "Type Employee Number or Last Name to search then press ENTER Key."));
        else if (PaymentTypeCode == QLatin1String("D"))
            lblHelpTip->setText(
                    QStringLiteral("Type Doctor's Last Name to Search then press ENTER Key"));
    });
    ui::OnLostFocus(txtPatientName, [this] { txtPatientName_LostFocus(); });
    // The three inputs of the net each refresh it. The net field itself has no change handler, so
    // writing it starts no loop.
    ui::OnChange(txtAmountEntered, [this] { computeNet(); });
    ui::OnChange(txtCommission, [this] { computeNet(); });
    ui::OnChange(txtWTax, [this] { computeNet(); });

    // Two ways lead into the editor: focus arriving at the grid, and a click on a cell, which also
    // covers a click made while the grid already has the focus.
    ui::OnGotFocus(grdEntry, [this] { openEditorOnCurrentCell(); });
    connect(grdEntry, &QTableWidget::cellClicked, this,
            [this](int, int) { openEditorOnCurrentCell(); });
    ui::OnKeyDown(txtEntry,
                  [this](int &KeyCode, Qt::KeyboardModifiers) { txtEntry_KeyDown(KeyCode); });
    ui::OnKeyPress(txtEntry, [this](int &KeyAscii) { txtEntry_KeyPress(KeyAscii); });
    ui::OnGotFocus(txtEntry, [this] { txtEntry_GotFocus(); });
    ui::OnLostFocus(txtEntry, [this] { txtEntry_LostFocus(); });
    txtEntry->installEventFilter(this);

    // Save and Print/Save run under CommandGuard. Ignore and Exit just ask and then clear or
    // close, so they are called directly.
    ui::OnClick(cmdSave, [this] { CommandGuard::Run([this] { cmdSave_Click(); }); });
    ui::OnClick(cmdSavePrint, [this] { CommandGuard::Run([this] { cmdSavePrint_Click(); }); });
    ui::OnClick(cmdIgnore, [this] { cmdIgnore_Click(); });
    ui::OnClick(cmdExit, [this] { cmdExit_Click(); });
}

void frmPettyCashEntry::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Position and first focus are set once; later shows and restores leave both as the user had
    // them.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    ui::CenterOnScreen(this);
    cmbPaymentType->setFocus();
}

bool frmPettyCashEntry::eventFilter(QObject *watched, QEvent *event)
{
    // Tab reaches no key handler: from the editor it goes to Save.
    if (watched == txtEntry && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        // The text is stored before the focus moves. The focus loss stores it once more, with the
        // same result. Returning true keeps Qt from moving the focus a second time.
        storeEditorText();
        cmdSave->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The payee -------------------------------------------------------------------------

void frmPettyCashEntry::Text_Color(QLineEdit *field, bool active)
{
    ui::SetBackColor(field, ui::Color(active ? EntryBackColor : ui::SystemWindowBackground));
}

// Locks the payee once a patient or employee is picked, so the fields keep showing that record.
// Clear_Entries opens the type and the number again, and Set_PayeeLabels the name for Others.
void frmPettyCashEntry::Disable_TextBoxes()
{
    for (QWidget *w :
         std::initializer_list<QWidget *> {cmbPaymentType, txtIDNum, txtHospNum, txtPatientName,
                                           txtConfinement, txtPaymentFor})
        w->setEnabled(false);
}

// Fits the payee rows to a type. Rows that an earlier type hid or relabelled stay so until set
// again, so each branch states what it shows and what it hides. Any other code changes nothing.
void frmPettyCashEntry::Set_PayeeLabels(const QString &typeCode)
{
    if (typeCode == QLatin1String("I") || typeCode == QLatin1String("O")) {
        lblIDNum->setText(QStringLiteral("Admission Number"));
        lblHospNum->setText(QStringLiteral("Hospital Number"));
        lblPatientName->setText(QStringLiteral("Patient Name"));
        lblConfinement->setText(QStringLiteral("Confinement"));
        for (QWidget *w : std::initializer_list<QWidget *> {
                     lblIDNum, txtIDNum, lblHospNum, txtHospNum, lblPatientName, txtPatientName,
                     lblConfinement, txtConfinement})
            w->show();
    } else if (typeCode == QLatin1String("E") || typeCode == QLatin1String("D")) {
        // Employees and doctors use the same two rows, number and name, and differ just in the
        // captions.
        const bool employee = typeCode == QLatin1String("E");
        lblIDNum->setText(employee ? QStringLiteral("Employee Number")
                                   : QStringLiteral("Doctors Code"));
        lblPatientName->setText(employee ? QStringLiteral("Employee Name")
                                         : QStringLiteral("Doctor Name"));
        for (QWidget *w :
             std::initializer_list<QWidget *> {lblIDNum, txtIDNum, lblPatientName, txtPatientName})
            w->show();
        for (QWidget *w : std::initializer_list<QWidget *> {lblHospNum, txtHospNum, lblConfinement,
                                                            txtConfinement})
            w->hide();
    } else if (typeCode == QLatin1String("T")) {
        for (QWidget *w : std::initializer_list<QWidget *> {
                     lblIDNum, txtIDNum, lblHospNum, txtHospNum, lblConfinement, txtConfinement})
            w->hide();
        lblPatientName->setText(QStringLiteral("Description"));
        lblPatientName->show();
        txtPatientName->show();
        // An earlier pick may have left the name disabled, and a disabled widget cannot take the
        // focus, so enabling comes first.
        txtPatientName->setEnabled(true);
        txtPatientName->setFocus();
    }
}

// Returns the form to an empty entry with the payee rows all showing, so a call to Set_PayeeLabels
// has to come after it. PaymentTypeCode keeps its value.
void frmPettyCashEntry::Clear_Entries()
{
    for (QLineEdit *w : {txtIDNum, txtHospNum, txtPatientName, txtConfinement, txtORNumber,
                         txtCheckNumber, txtCreditCard, txtBank, txtPaymentFor})
        w->clear();
    // Writing the first three amounts recomputes the net through their change handlers. The net is
    // last in the list, so it ends as 0.00 whatever came before.
    for (QLineEdit *w : {txtAmountEntered, txtCommission, txtWTax, txtNetAmount})
        w->setText(QStringLiteral("0.00"));
    cmbPaymentType->setEnabled(true);
    txtIDNum->setEnabled(true);
    fraDetails->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *> {
                 txtIDNum, txtHospNum, txtPatientName, txtConfinement, lblPaymentType, lblIDNum,
                 lblHospNum, lblPatientName, lblConfinement, lblORNumber, lblCheckNumber,
                 lblCreditCard, lblBank, lblPaymentFor, lblAmountEntered, lblCommission, lblWTax,
                 lblNetAmount})
        w->show();
    Setup_Grid();
}

// Leaving the type box starts the entry afresh, even when the type has not changed. The text is
// compared in upper case, so a typed "employees" matches.
void frmPettyCashEntry::cmbPaymentType_LostFocus()
{
    Clear_Entries();
    Set_PayeeLabels(QStringLiteral("I"));
    const QString type = cmbPaymentType->currentText().toUpper();
    if (type == QLatin1String("IN-PATIENTS")) {
        PaymentTypeCode = QStringLiteral("I");
        txtPaymentFor->setText(QStringLiteral("In-Patient's Refund"));
    } else if (type == QLatin1String("OUT-PATIENTS")) {
        PaymentTypeCode = QStringLiteral("O");
        txtPaymentFor->setText(QStringLiteral("Out-Patient's Refund"));
    } else if (type == QLatin1String("EMPLOYEES")) {
        PaymentTypeCode = QStringLiteral("E");
        txtPaymentFor->setText(QStringLiteral("For Employees Refund"));
        Set_PayeeLabels(PaymentTypeCode);
    } else if (type == QLatin1String("DOCTORS")) {
        PaymentTypeCode = QStringLiteral("D");
        txtPaymentFor->setText(QStringLiteral("Doctor's Prof. Fee"));
        Set_PayeeLabels(PaymentTypeCode);
    } else if (type == QLatin1String("OTHERS")) {
        // The code is set before the labels because Set_PayeeLabels moves the focus to the
        // description, whose lost-focus handler acts on this code.
        PaymentTypeCode = QStringLiteral("T");
        txtPaymentFor->setText(QStringLiteral("Others"));
        Set_PayeeLabels(PaymentTypeCode);
    }
}

// Runs a search and turns an exception into a message. After a failure the second function tells
// whether a record was filled in all the same, in which case the pick still counts.
bool frmPettyCashEntry::lookUp(const std::function<bool()> &search,
                               const std::function<bool()> &returned)
{
    try {
        return search();
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(e), ui::OKOnly, QStringLiteral("Message"));
        return returned();
    }
}

// The common part of the inpatient, outpatient and employee searches: it fills the payee fields
// from the picked record and locks them. When nothing is picked it returns false and leaves the
// fields as they were.
bool frmPettyCashEntry::pickPatient(int listing)
{
    const QString criteria = txtIDNum->text();
    // The listing's record; empty when there is none.
    const auto picked = [listing]() -> SearchRecord {
        // Checked for null here too, because this also runs after cashierSearch() has thrown for a
        // search that is not set up.
        const auto &s = State().CashierSearch;
        if (!s)
            return {};
        return listing == InpatientListing     ? s->Inpatient()
                : listing == OutpatientListing ? s->Outpatient()
                                               : s->Employee();
    };
    if (!lookUp([&] { return cashierSearch().PatientListing(criteria, listing); },
                [&] { return !picked().IsEmpty(); }))
        return false;
    const SearchRecord r = picked();
    txtIDNum->setText(r.Field(QStringLiteral("IDNumber")));
    txtHospNum->setText(r.Field(QStringLiteral("HospitalNumber")));
    txtPatientName->setText(joinedName(r));
    const QString admitted = r.Field(QStringLiteral("AdmDate"));
    const QString discharged = r.Field(QStringLiteral("DcrDate"));
    // Inpatients get times as well: without a discharge the text ends after the dash, as "date
    // (time) - ", and with one the discharge date and time follow. The other listings get the two
    // dates alone, so an empty record leaves just " - ".
    if (listing == InpatientListing) {
        QString text = admitted + QStringLiteral(" (") + r.Field(QStringLiteral("AdmTime"))
                + QStringLiteral(") - ");
        if (!discharged.isEmpty())
            text += discharged + QStringLiteral(" (") + r.Field(QStringLiteral("DcrTime"))
                    + QStringLiteral(")");
        txtConfinement->setText(text);
    } else {
        txtConfinement->setText(admitted + QStringLiteral(" - ") + discharged);
    }
    Disable_TextBoxes();
    return true;
}

bool frmPettyCashEntry::Search_Inpatient()
{
    if (!pickPatient(InpatientListing))
        return false;
    // searchDoctor switches this mode on, and an inpatient pick switches it off again. The code
    // search may be missing, which does not spoil the pick.
    if (State().CodeSearch)
        State().CodeSearch->SetSearchMode(false);
    return true;
}

bool frmPettyCashEntry::Search_Outpatient()
{
    return pickPatient(OutpatientListing);
}

bool frmPettyCashEntry::Search_Employee()
{
    return pickPatient(EmployeeListing);
}

// The first character typed decides the wording: "12345" gets the message about the number, while
// "SMITH" or an empty field gets the one about the name.
void frmPettyCashEntry::notFound(const QString &numberText, const QString &nameText)
{
    const QString typed = txtIDNum->text();
    const bool digit = !typed.isEmpty() && typed.at(0).isDigit();
    ui::MsgBox(digit ? numberText : nameText, ui::OKOnly | ui::Critical,
               QStringLiteral("Search Error"));
}

// Enter in the number field searches by the current type. A patient or employee found opens the
// grid and moves on to the petty-cash number. Doctors leave early because searchDoctor does both
// itself, and for any other type Enter does nothing.
void frmPettyCashEntry::txtIDNum_Enter()
{
    bool found = false;
    if (PaymentTypeCode == QLatin1String("I")) {
        found = Search_Inpatient();
        if (!found)
            notFound(QStringLiteral("Admission Number Not Found!"),
                     QStringLiteral("Patient Name Not Found!"));
    } else if (PaymentTypeCode == QLatin1String("O")) {
        found = Search_Outpatient();
        if (!found)
            notFound(QStringLiteral("Admission Number Not Found!"),
                     QStringLiteral("Patient Name Not Found!"));
    } else if (PaymentTypeCode == QLatin1String("E")) {
        found = Search_Employee();
        if (!found)
            notFound(QStringLiteral("Employee Number Not Found!"),
                     QStringLiteral("Employee Name Not Found!"));
    } else if (PaymentTypeCode == QLatin1String("D")) {
        searchDoctor();
        return;
    } else {
        return;
    }
    if (!found)
        return;
    fraDetails->setEnabled(true);
    txtORNumber->setFocus();
}

// Doctors come from the code search instead of the cashier search. When nothing is picked the form
// stays as it was, with no not-found message.
void frmPettyCashEntry::searchDoctor()
{
    const QString criteria = txtIDNum->text();
    const bool picked = lookUp(
            [&] {
                clsCodeSearch &search = codeSearch();
                search.SetSearchMode(true);
                return search.SearchListing(criteria, DoctorListing);
            },
            [] { return State().CodeSearch && !State().CodeSearch->DoctorRecord().IsEmpty(); });
    // A true result means the code search exists, since either the search ran or the second
    // function checked it, so it can be used below without another test.
    if (!picked)
        return;
    const SearchRecord &doctor = State().CodeSearch->DoctorRecord();
    // The doctor's single code goes into both number fields, although the hospital number is
    // hidden for this type.
    txtHospNum->setText(doctor.Field(QStringLiteral("ResultCode")));
    txtIDNum->setText(doctor.Field(QStringLiteral("ResultCode")));
    txtPatientName->setText(joinedName(doctor));
    fraDetails->setEnabled(true);
    // Two fields on: the petty-cash number while the name field is enabled.
    ui::SendTab();
    ui::SendTab();
}

// For Others the description doubles as the payment purpose. Leaving it, even empty, opens the
// grid, as this type has no look-up to do so.
void frmPettyCashEntry::txtPatientName_LostFocus()
{
    if (PaymentTypeCode != QLatin1String("T"))
        return;
    txtPaymentFor->setText(txtPatientName->text());
    fraDetails->setEnabled(true);
}

void frmPettyCashEntry::txtORNumber_Enter()
{
    bool used = false;
    try {
        // A row in the first result means the number is taken; an empty result means it is free.
        used = !shell::CommonConnection()
                        .Execute(db::ProcedureCall(
                                         QStringLiteral(
                                                 "Billing..spCash_Get_Existing_PettyCashNumbers"))
                                         .Text(txtORNumber->text()))
                        .First()
                        .Eof();
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The petty-cash number cannot be checked."), e),
                   ui::OKOnly | ui::Critical);
        // Without an answer the number counts neither as free nor as used: it stays in the field,
        // and Enter can be pressed again.
        return;
    }
    if (!used) {
        ui::SendTab();
        return;
    }
    ui::MsgBox(QStringLiteral("Petty Cash Number is already in use.\nPlease Enter another number."),
               ui::OKOnly | ui::Critical, QStringLiteral("Warning!"));
    txtORNumber->clear();
    txtORNumber->setFocus();
}

// Changes the key in place, where 0 swallows it. The tests run in order: the number field with its
// own rules, then apostrophes, then upper case, then Enter.
void frmPettyCashEntry::HeaderKeyPress(QWidget *field, int &KeyAscii)
{
    if (field == txtIDNum) {
        // 13 is the carriage return that Enter sends. The other keys of this field go through
        // Module2's conversion and skip the apostrophe test below.
        if (KeyAscii == 13) {
            KeyAscii = 0;
            txtIDNum_Enter();
        } else {
            KeyAscii = Module2::UpperCaseKey(qint16(KeyAscii));
        }
        return;
    }
    if (KeyAscii == '\'') {
        KeyAscii = 0; // apostrophes are discarded but where they become "`"
        return;
    }
    // The name, confinement and amount fields are not in this list and keep the case typed.
    if (field == txtORNumber || field == txtCheckNumber || field == txtCreditCard
        || field == txtBank)
        KeyAscii = ui::UpperCaseKey(KeyAscii);
    if (KeyAscii != 13)
        return;
    KeyAscii = 0;
    if (field == txtORNumber) {
        txtORNumber_Enter();
        return;
    }
    // A numeric amount is put into amount form before the focus moves on; other text stays as
    // typed.
    if (field == txtCommission || field == txtWTax) {
        auto *amount = static_cast<QLineEdit *>(field);
        if (Module1::IsNumeric(amount->text()))
            amount->setText(db::AmountText(Module1::NumberOrZero(amount->text())));
    }
    // Enter acts as Tab here and follows the order set in BuildLayout.
    ui::SendTab();
}

// ---- The grid ----------------------------------------------------------------------------

void frmPettyCashEntry::Setup_Grid()
{
    // The editor goes first: if it has the focus, hiding it can store its text into a cell, and
    // clearContents then removes that text with the rest.
    txtEntry->hide();
    m_editRow = m_editCol = -1;
    grdEntry->clearContents();
    // The header and one empty line. Further lines are added by enterCredit as the rows are
    // filled.
    grdEntry->SetRows(2);
    grdEntry->SetCols(ColTotal + 1);
    grdEntry->SetFixedRows(1);
    grdEntry->SetFixedCols(1);
    grdEntry->SetFormatString(QString::fromLatin1(FormatString));
    // One width for each column up to ColTotal. The zero hides the fixed column, so the grid seems
    // to start at the revenue code.
    const int widths[] = {0, 1100, 800, 4000, 1200, 1200, 1500};
    for (int c = 0; c <= ColTotal; ++c)
        grdEntry->SetColWidth(c, widths[c]);
    grdEntry->SetColAlignment(ColRevenueID, {});
    grdEntry->SetColAlignment(ColItemID, {});
    grdEntry->SetColAlignment(ColDescription, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c : {ColDebit, ColCredit, ColTotal})
        grdEntry->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    // The headers stay centred over their columns.
    for (int c = 0; c <= ColTotal; ++c)
        if (QTableWidgetItem *header = grdEntry->item(0, c))
            header->setTextAlignment(Qt::AlignCenter);
    // With the first line's revenue code as the current cell, focus entering the grid opens the
    // editor there.
    grdEntry->SetRow(1);
    grdEntry->SetCol(ColRevenueID);
}

// Description and total are filled in by the code, so no editor opens on them, nor on the fixed
// column.
void frmPettyCashEntry::openEditorOnCurrentCell()
{
    const int col = grdEntry->Col();
    if (col == ColDescription || col == ColTotal || col < ColRevenueID)
        return;
    Show_CellEditor(col, grdEntry->Row());
}

// Moves the editor to a cell and loads that cell's text. What the editor held before is not stored
// here, so it must already be in its own cell. A position outside the data cells is ignored.
void frmPettyCashEntry::Show_CellEditor(int col, int row)
{
    if (row < 1 || row >= grdEntry->Rows() || col < ColRevenueID || col > ColTotal)
        return;
    // The cell is made current and scrolled into view before the geometry is read, since CellLeft
    // and the others take no cell and describe the current one.
    grdEntry->SetRow(row);
    grdEntry->SetCol(col);
    grdEntry->scrollTo(grdEntry->model()->index(row, col));
    m_editRow = row;
    m_editCol = col;
    txtEntry->setText(grdEntry->GetText(row, col));
    // The cell's position counts from the grid's corner and the editor's from the frame's, so the
    // grid's own offset is added.
    txtEntry->setGeometry(grdEntry->x() + grdEntry->CellLeft(), grdEntry->y() + grdEntry->CellTop(),
                          grdEntry->CellWidth(), grdEntry->CellHeight());
    txtEntry->show();
    txtEntry->raise();
    // Moved while it has the focus, the editor still shows its new column's hint.
    txtEntry_GotFocus();
    if (!txtEntry->hasFocus())
        txtEntry->setFocus();
}

// With the text selected, the first character typed replaces it. The hint goes by m_editCol, which
// must be set before this runs.
void frmPettyCashEntry::txtEntry_GotFocus()
{
    txtEntry->selectAll();
    switch (m_editCol) {
    case ColRevenueID:
        lblHelpTip->setText(QStringLiteral(
                "Type REVENUE CODE or Press ENTER KEY to see list of revenue codes."));
        break;
    case ColItemID:
        lblHelpTip->setText(
                QStringLiteral("Type ITEM CODE or Press ENTER KEY to see list of ITEMS."));
        break;
    case ColDebit:
        lblHelpTip->setText(QStringLiteral("Enter DEBIT amount."));
        break;
    case ColCredit:
        lblHelpTip->setText(QStringLiteral("Enter CREDIT amount."));
        break;
    default:
        break;
    }
}

void frmPettyCashEntry::txtEntry_LostFocus()
{
    // What was typed since the last key stays in its cell, and a left amount counts.
    storeEditorText();
    txtEntry->hide();
    // With the row at -1, storing and key handling do nothing until the editor is opened again.
    m_editRow = m_editCol = -1;
}

void frmPettyCashEntry::storeEditorText()
{
    // The row is -1 while no cell is being edited, and it could lie past the end once the grid has
    // been cut back to one line.
    if (m_editRow < 1 || m_editRow >= grdEntry->Rows())
        return;
    grdEntry->SetText(m_editRow, m_editCol, txtEntry->text());
    if (m_editCol == ColDebit || m_editCol == ColCredit)
        computeRow(m_editRow);
}

// The total is debit less credit: 500 and 120 give 380, and a credit of 120 alone gives -120. The
// result is written to the cell first, because Compute_Amounts adds up the cells.
void frmPettyCashEntry::computeRow(int row)
{
    const double total = Module1::NumberOrZero(grdEntry->GetText(row, ColDebit))
            - Module1::NumberOrZero(grdEntry->GetText(row, ColCredit));
    grdEntry->SetText(row, ColTotal, db::AmountText(total));
    Compute_Amounts();
}

// Apostrophes are dropped in every column. The amount columns also refuse anything but digits, the
// point and the signs, judged one character at a time and not as a whole number.
void frmPettyCashEntry::txtEntry_KeyPress(int &KeyAscii)
{
    if (KeyAscii == '\'') {
        KeyAscii = 0;
        return;
    }
    if (m_editCol != ColDebit && m_editCol != ColCredit)
        return;
    if (KeyAscii < 32)
        return; // control keys pass
    const QChar c(KeyAscii);
    if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('+') && c != QLatin1Char('-'))
        KeyAscii = 0;
}

// Enter walks along the line from revenue code to item, debit, credit and then the next line,
// while Up and Down stay in the column. A key handled here is set to 0 so that it goes no further.
void frmPettyCashEntry::txtEntry_KeyDown(int &KeyCode)
{
    if (m_editRow < 1)
        return;
    // Copied because the members change during the work below: a message or listing that takes the
    // focus resets them to -1, and moveEditor sets them to the new cell.
    const int row = m_editRow;
    const int col = m_editCol;
    // The cell under the editor first takes its text, without this key's change.
    grdEntry->SetText(row, col, txtEntry->text());
    const int rows = grdEntry->Rows();
    switch (KeyCode) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        KeyCode = 0;
        if (col == ColRevenueID)
            enterRevenue(row);
        else if (col == ColItemID)
            enterItem(row);
        else if (col == ColDebit) {
            // The cell is put into amount form before the row is computed and the editor moves on
            // to the credit.
            grdEntry->SetText(row, ColDebit, formattedAmount(grdEntry->GetText(row, ColDebit)));
            computeRow(row);
            moveEditor(row, ColCredit);
        } else if (col == ColCredit)
            enterCredit(row);
        return;
    case Qt::Key_Down:
        KeyCode = 0;
        if (col == ColDebit || col == ColCredit)
            computeRow(row);
        // Wraps past the header: with 4 rows, Down from row 3 goes to row 1.
        moveEditor(row + 1 < rows ? row + 1 : 1, col);
        return;
    case Qt::Key_Up:
        KeyCode = 0;
        if (col == ColDebit || col == ColCredit)
            computeRow(row);
        // The same wrap upwards: with 4 rows, Up from row 1 goes to row 3.
        moveEditor(row > 1 ? row - 1 : rows - 1, col);
        return;
    default:
        return;
    }
}

// The description takes no typing, so a move to it lands on the debit instead.
void frmPettyCashEntry::moveEditor(int row, int col)
{
    Show_CellEditor(col == ColDescription ? ColDebit : col, row);
}

// Created on first use and then kept, so that enterItem reads the code, name and rate from the
// same object that validated them.
clsRevenue &frmPettyCashEntry::revenue()
{
    if (!m_revenue)
        m_revenue = std::make_unique<clsRevenue>();
    return *m_revenue;
}

void frmPettyCashEntry::enterRevenue(int row)
{
    const QString criteria = txtEntry->text();
    const bool picked = lookUp(
            [&] { return cashierSearch().SearchListing(criteria, RevenueListing); },
            [] { return State().CashierSearch && !State().CashierSearch->Revenue().IsEmpty(); });
    if (!picked) {
        // The search may have taken the focus and so hidden the editor, which is why it is opened
        // again on the same cell.
        moveEditor(row, ColRevenueID);
        return;
    }
    const SearchRecord &r = State().CashierSearch->Revenue();
    grdEntry->SetText(row, ColRevenueID, r.Field(QStringLiteral("RevenueID")));
    // The revenue's name stands as the description until a valid item replaces it with its own.
    grdEntry->SetText(row, ColDescription, r.Field(QStringLiteral("Revenue")));
    moveEditor(row, ColItemID);
}

// Checks the typed item against the revenue code in the same row. An error is shown first and then
// treated as not found, so the message about an invalid code follows it.
void frmPettyCashEntry::enterItem(int row)
{
    const QString criteria = txtEntry->text();
    const QString revenueID = grdEntry->GetText(row, ColRevenueID);
    bool found = false;
    try {
        found = revenue().ValidateExams(revenueID, criteria, QStringLiteral("A"));
    } catch (const std::exception &e) {
        ui::MsgBox(CommandGuard::ErrorText(e), ui::OKOnly, QStringLiteral("Message"));
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Invalid Code"), ui::OKOnly | ui::Critical,
                   QStringLiteral("Warning"));
        // Both copies are emptied: the editor reloads from the cell when it moves, and a focus
        // loss would write the refused text back from the editor.
        grdEntry->SetText(row, ColItemID, QString());
        txtEntry->clear();
        moveEditor(row, ColItemID);
        return;
    }
    grdEntry->SetText(row, ColItemID, revenue().Code());
    grdEntry->SetText(row, ColDescription, revenue().Exam());
    // The item's rate is offered as the credit. The row total takes it in when the debit, where
    // the editor goes next, is entered or left.
    grdEntry->SetText(row, ColCredit, db::PlainText(revenue().Rate()));
    moveEditor(row, ColDebit);
}

// Finishes a line and moves to the next one. At the last line a new one is added, provided this
// line has a revenue code and the limit is not reached.
void frmPettyCashEntry::enterCredit(int row)
{
    grdEntry->SetText(row, ColCredit, formattedAmount(grdEntry->GetText(row, ColCredit)));
    computeRow(row);
    // Row 0 is the header, so the last index is also the number of data lines. With 3 rows it is
    // 2: a coded row 2 sets the count to 4, and the editor goes to the new row 3. At MaxDataRows
    // lines no more are added.
    const int last = grdEntry->Rows() - 1;
    const bool coded = !db::TrimBlanks(grdEntry->GetText(row, ColRevenueID)).isEmpty();
    if (row < last) {
        moveEditor(row + 1, ColRevenueID);
    } else if (coded && last < MaxDataRows) {
        grdEntry->SetRows(last + 2);
        moveEditor(last + 1, ColRevenueID);
    } else {
        // No row past the last: stay on this row's revenue code.
        moveEditor(row, ColRevenueID);
    }
}

// ---- Amounts -------------------------------------------------------------------------------

void frmPettyCashEntry::Compute_Amounts()
{
    // Lines without a revenue code are left out even if they show a total: 380 on a coded line and
    // 100 on an uncoded one give a gross of 380.
    double gross = 0;
    for (int r = 1; r < grdEntry->Rows(); ++r)
        if (!db::TrimBlanks(grdEntry->GetText(r, ColRevenueID)).isEmpty())
            gross += Module1::NumberOrZero(grdEntry->GetText(r, ColTotal));
    txtAmountEntered->setText(db::AmountText(gross));
    computeNet();
}

// A gross of 1000 with a commission of 100 and a tax of 50 leaves 850. Deductions larger than the
// gross give a negative net.
void frmPettyCashEntry::computeNet()
{
    const double net = Module1::NumberOrZero(txtAmountEntered->text())
            - (Module1::NumberOrZero(txtCommission->text())
               + Module1::NumberOrZero(txtWTax->text()));
    txtNetAmount->setText(db::AmountText(net));
}

// ---- Ignore and Exit -----------------------------------------------------------------------

void frmPettyCashEntry::typeCleared()
{
    // The chosen type stays in its box, which then takes the focus; leaving it runs
    // cmbPaymentType_LostFocus and sets the form up for that type again.
    Clear_Entries();
    cmbPaymentType->setEnabled(true);
    cmbPaymentType->setFocus();
}

void frmPettyCashEntry::cmdIgnore_Click()
{
    if (ui::MsgBox(QStringLiteral("Are you sure?"), ui::YesNo | ui::Critical,
                   QStringLiteral("Warning!"))
        == ui::Answer::Yes)
        typeCleared();
}

void frmPettyCashEntry::cmdExit_Click()
{
    if (ui::MsgBox(QStringLiteral("Are you sure you want to exit?"), ui::YesNo | ui::Critical,
                   QStringLiteral("Warning!"))
        == ui::Answer::Yes)
        close();
}
