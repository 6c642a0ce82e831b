/*
 * Builds the payment-entry window, fits it to the screen's policy and connects its controls to
 * their handlers. Set-up runs once, from the constructor: the widgets are made and named, the
 * named ones are indexed, the policy's settings are applied through that index, the handlers are
 * connected, the form is loaded and the policy's shown and hidden parts are settled last. Object
 * names tie the policy to the widgets, so renaming a widget also means changing the policies that
 * name it. The set of hidden parts outlives set-up, because ShowPart consults it whenever a part
 * is to appear. Closing goes through closeEvent, which may refuse, and unloading is reached from
 * there and from the destructor.
 */
#include "PaymentEntry.h"

#include "controls/DateField.h"
#include "controls/FlexGrid.h"
#include "controls/XPButton.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Keys.h"
#include "shell/RuntimeState.h"
#include "shell/ScreenRegistry.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Hands back the same pointer with its own type, so a widget can be created, named and stored in a
// typed member in one expression. The name is the key under which Control finds the widget later.
template<class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit *textBox(QWidget *parent, const char *name)
{
    return named(new QLineEdit(parent), name);
}

// The text is only the three dots, so the object name is what tells one browse button from
// another.
QPushButton *browseButton(QWidget *parent, const char *name)
{
    auto *button = named(new QPushButton(QStringLiteral("..."), parent), name);
    button->setFixedWidth(ui::TwipsToPixels(375));
    return button;
}

// A caption over its field, as the screen's fields are laid out.
void addField(QGridLayout *grid, int row, int col, const QString &caption, QWidget *field,
              QLabel **label = nullptr)
{
    // The caption is made a child of the field's parent, so the field needs a parent before it
    // comes here.
    auto *text = new QLabel(caption, field->parentWidget());
    // The buddy link does two jobs: a letter marked in the caption, as in "&Percent", moves the
    // focus to the field, and ApplyShownParts follows the link to hide the caption of a hidden
    // field.
    text->setBuddy(field);
    grid->addWidget(text, row, col);
    // A field uses two grid rows, so the next one below starts at row + 2: a caption at row 0 has
    // its field in row 1, and the next caption goes in row 2.
    grid->addWidget(field, row + 1, col);
    if (label)
        *label = text;
}

// The same with a caption a policy can name among the parts it hides.
void addNamedField(QGridLayout *grid, int row, int col, const QString &caption, QWidget *field,
                   const char *captionName)
{
    QLabel *text = nullptr;
    addField(grid, row, col, caption, field, &text);
    // The name has to be set during BuildLayout, because the constructor indexes the named widgets
    // right after it.
    text->setObjectName(QString::fromLatin1(captionName));
}

// A key cap of the legend and its label.
XPButton *keyCap(QWidget *parent, QGridLayout *grid, int row, const char *name, const char *key,
                 const char *text, QLabel **label = nullptr)
{
    auto *cap = named(new XPButton(parent), name);
    cap->SetCaption(QString::fromLatin1(key));
    cap->setFixedSize(ui::TwipsToPixels(600), ui::TwipsToPixels(300));
    // Without focus, a click on a cap leaves the cashier in the field being typed, and no field is
    // left because of it.
    cap->setFocusPolicy(Qt::NoFocus);
    auto *caption = new QLabel(QString::fromLatin1(text), parent);
    grid->addWidget(cap, row, 0);
    grid->addWidget(caption, row, 1);
    if (label)
        *label = caption;
    return cap;
}

} // namespace

PaymentEntry::PaymentEntry(const EntryPolicy &policy, QWidget *parent)
    : QWidget(parent)
    , m_policy(policy)
{
    setObjectName(policy.ScreenName);
    setWindowTitle(policy.Caption);
    // The window deletes itself once a close is accepted, so it must be created with new, and a
    // pointer kept elsewhere dangles after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    BuildLayout();
    // The search goes through all levels of children, so widgets inside group boxes and tab pages
    // are found too. When a name occurs twice the first one found is kept, and a widget created
    // after this loop is unknown to Control.
    for (QWidget *control : findChildren<QWidget *>())
        if (!control->objectName().isEmpty() && !m_controls.contains(control->objectName()))
            m_controls.insert(control->objectName(), control);
    // Hidden parts are only collected here; ApplyShownParts hides them at the end. Having the set
    // ready this early means that a ShowPart call during Form_Load already respects the policy. A
    // name this screen does not have is skipped.
    for (const QString &name : m_policy.Entry.Hidden)
        if (QWidget *part = Control(name))
            m_hidden.insert(part);
    // Only line edits can be made read-only this way: the cast gives null for a combo box, a date
    // field or an unknown name, and the entry then has no effect.
    for (const QString &name : m_policy.Entry.ReadOnlyFields)
        if (auto *field = qobject_cast<QLineEdit *>(Control(name)))
            field->setReadOnly(true);
    // The number field and the captions are set before ConnectHandlers, so changes made here do
    // not run the handlers it attaches. Form_Load comes after it and does run with them in place.
    SetUpNumberField();
    ApplyFieldSettings(m_policy.Entry.Captions);
    ConnectHandlers();
    LoyaltySteps = MakeLoyaltySteps();
    Form_Load();
    // Must stay after Form_Load, so that the policy has the last word over any visibility the load
    // sets.
    ApplyShownParts();
}

// Needs BuildLayout to have run, since it works on the number field and the caption kept there.
// The settings are independent of each other, and one the policy leaves out keeps the value the
// field was built with.
void PaymentEntry::SetUpNumberField()
{
    const EntryRules &rules = m_policy.Entry;
    m_numberCaption->setText(rules.NumberCaption);
    txtRefNum->setReadOnly(rules.NumberReadOnly);
    // Takes the field out of both the Tab chain and mouse focus, although it heads the list in
    // BuildLayout; Tab then starts from the next widget that accepts focus.
    if (!rules.NumberTakesFocus)
        txtRefNum->setFocusPolicy(Qt::NoFocus);
    // Zero stands for no limit of the policy's own, and the line edit keeps its default maximum.
    // Passing the zero on would let nothing be typed.
    if (rules.NumberMaxLength > 0)
        txtRefNum->setMaxLength(rules.NumberMaxLength);
    // The test is whether a colour was given, not whether it is nonzero, so a colour value of 0 is
    // still applied.
    if (rules.NumberTextColor)
        ui::SetTextColor(txtRefNum, ui::Color(*rules.NumberTextColor));
    if (rules.NumberBackColor)
        ui::SetBackColor(txtRefNum, ui::Color(*rules.NumberBackColor));
}

void PaymentEntry::ApplyShownParts()
{
    // Shown names are handled before the hidden set, so a part named in both lists ends up hidden.
    // This is also how a policy brings up parts that BuildLayout starts hidden, such as fraNV.
    for (const QString &name : m_policy.Entry.Shown)
        if (QWidget *part = Control(name))
            part->setVisible(true);
    // A hidden field takes its caption with it.
    for (QLabel *caption : findChildren<QLabel *>())
        if (caption->buddy() && m_hidden.contains(caption->buddy()))
            m_hidden.insert(caption);
    // By now the set also holds the captions added above, so ShowPart keeps them hidden later on.
    // The const view lets the loop read the set without detaching a copy of it.
    for (QWidget *part : std::as_const(m_hidden))
        part->setVisible(false);
}

// Works on the one part given, which must not be null. A caption is not carried along as it is in
// ApplyShownParts, so a caller that hides a field while the screen is in use passes the caption as
// well. Asking for a policy-hidden part with visible true gives true && false, and it stays
// hidden.
void PaymentEntry::ShowPart(QWidget *part, bool visible)
{
    part->setVisible(visible && !m_hidden.contains(part));
}

// Covers a window destroyed without a close event, for example along with its parent. After an
// ordinary close this is the second call, so Form_Unload has to bear running twice. The child
// widgets still exist here, because QWidget's destructor deletes them afterwards.
PaymentEntry::~PaymentEntry()
{
    Form_Unload();
}

// Fills the control pointers, which are null until then, so nothing that touches a control may run
// earlier. Visibility set here is only the starting state; the policy and ShowPart change it
// later.
void PaymentEntry::BuildLayout()
{
    // The notice across the top.
    Frame5 = new QFrame(this);
    // The banner's name comes from the policy, so it can differ between screens; a policy that
    // hides the banner must list it under this same name.
    Frame5->setObjectName(m_policy.Entry.BannerName);
    Frame5->setFrameShape(QFrame::Box);
    Label32 = named(new QLabel(m_policy.Entry.BannerText, Frame5), "Label32");
    Label32->setWordWrap(true);
    Label32->setFont(ui::BoldFont(Label32, 10));
    ui::SetTextColor(Label32, ui::Color(0x000000FF));
    (new QVBoxLayout(Frame5))->addWidget(Label32);

    // Header: receipt number, series and batch.
    auto *header = new QWidget(this);
    auto *headerGrid = new QGridLayout(header);
    txtRefNum = textBox(header, "txtRefNum");
    txtRefNum->setFont(ui::BoldFont(txtRefNum, 12));
    // The caption text is provisional: SetUpNumberField replaces it with the policy's
    // NumberCaption, which is why the label is kept in a member.
    addField(headerGrid, 0, 0, QStringLiteral("OR Number"), txtRefNum, &m_numberCaption);
    m_numberCaption->setObjectName(QStringLiteral("lblRefNum"));
    // The three options exclude each other without a button group because they share this box as
    // parent. An option placed under another parent would no longer be cleared by a click on
    // these.
    fraNV = named(new QGroupBox(header), "fraNV");
    optVat = named(new QRadioButton(QStringLiteral("Vat"), fraNV), "optVat");
    optNonVat = named(new QRadioButton(QStringLiteral("Non-Vat"), fraNV), "optNonVat");
    optMirvane = named(new QRadioButton(QStringLiteral("Mirvane"), fraNV), "optMirvane");
    auto *nvLayout = new QHBoxLayout(fraNV);
    nvLayout->addWidget(optVat);
    nvLayout->addWidget(optNonVat);
    nvLayout->addWidget(optMirvane);
    fraNV->setVisible(false);
    // Hidden separately from its box, so a screen that shows only fraNV offers Vat and Non-Vat,
    // and the third option appears only when it is shown as well.
    optMirvane->setVisible(false);
    headerGrid->addWidget(fraNV, 1, 1);
    fraBatch = named(new QWidget(header), "fraBatch");
    optBatch1 = named(new QRadioButton(QStringLiteral("1"), fraBatch), "optBatch1");
    optBatch2 = named(new QRadioButton(QStringLiteral("2"), fraBatch), "optBatch2");
    // A button group is exclusive by default, so at most one batch is checked. Neither is checked
    // here, so no batch is chosen until a click or other code checks one.
    m_batchGroup = new QButtonGroup(this);
    m_batchGroup->addButton(optBatch1);
    m_batchGroup->addButton(optBatch2);
    auto *batchLayout = new QHBoxLayout(fraBatch);
    batchLayout->addWidget(new QLabel(QStringLiteral("Batch"), fraBatch));
    batchLayout->addWidget(optBatch1);
    batchLayout->addWidget(optBatch2);
    headerGrid->addWidget(fraBatch, 1, 2);

    // Payor.
    auto *payor = new QWidget(this);
    auto *payorGrid = new QGridLayout(payor);
    cboPaymentCode = named(new QComboBox(payor), "cboPaymentCode");
    addField(payorGrid, 0, 0, QStringLiteral("Payment Code"), cboPaymentCode);
    txtIDNum = textBox(payor, "txtIDNum");
    addField(payorGrid, 0, 1, QStringLiteral("Admission No."), txtIDNum, &lblIDNum);
    lblIDNum->setObjectName(QStringLiteral("lblIDNum"));
    txtAccountNum = textBox(payor, "txtAccountNum");
    addField(payorGrid, 0, 2, QStringLiteral("Acct  No."), txtAccountNum, &lblAccountNum);
    lblAccountNum->setObjectName(QStringLiteral("lblAccountNum"));
    txtAccountName = textBox(payor, "txtAccountName");
    addField(payorGrid, 0, 3, QStringLiteral("Comp."), txtAccountName);
    txtPatientName = textBox(payor, "txtPatientName");
    addField(payorGrid, 2, 0, QStringLiteral("PAYOR"), txtPatientName);
    // Adding a widget that is already in the layout moves it: the single cell addField gave it at
    // row 3, column 0 becomes one spanning two columns. The caption stays where it was. The
    // particulars and the discount type are widened in the same way.
    payorGrid->addWidget(txtPatientName, 3, 0, 1, 2);
    txtTotalHospbill = textBox(payor, "txtTotalHospbill");
    addField(payorGrid, 2, 2, QStringLiteral("Total Hospital Bills"), txtTotalHospbill);
    txtCreditLimit = textBox(payor, "txtCreditLimit");
    addField(payorGrid, 2, 3, QStringLiteral("Credit Limit"), txtCreditLimit);

    // Shift.
    auto *shift = new QWidget(this);
    auto *shiftGrid = new QGridLayout(shift);
    txtCollector = textBox(shift, "txtCollector");
    addField(shiftGrid, 0, 0, QStringLiteral("User"), txtCollector);
    txtCollectionDate = textBox(shift, "txtCollectionDate");
    addField(shiftGrid, 0, 1, QStringLiteral("Collection Date"), txtCollectionDate);
    txtShift = textBox(shift, "txtShift");
    addField(shiftGrid, 0, 2, QStringLiteral("Shift"), txtShift);
    txtPrincipalOR = textBox(shift, "txtPrincipalOR");
    addNamedField(shiftGrid, 0, 3, QStringLiteral("Principal OR"), txtPrincipalOR, "lblPrincipalOR");
    txtRemitDate = textBox(shift, "txtRemitDate");
    addNamedField(shiftGrid, 0, 4, QStringLiteral("Remittance Date"), txtRemitDate, "lblRemitDate");
    // Read-only rather than disabled, so these boxes still take the focus and their text can be
    // selected and copied.
    for (QLineEdit *box : {txtCollector, txtCollectionDate, txtShift, txtPrincipalOR, txtRemitDate})
        box->setReadOnly(true);

    // Line entry.
    auto *line = new QWidget(this);
    auto *lineGrid = new QGridLayout(line);
    txtAccountCode = textBox(line, "txtAccountCode");
    cmdAccountCode = browseButton(line, "cmdAccountCode");
    addNamedField(lineGrid, 0, 0, QStringLiteral("Account Code"), txtAccountCode, "lblAccountCode");
    lineGrid->addWidget(cmdAccountCode, 1, 1);
    txtChargeSlip = textBox(line, "txtChargeSlip");
    cmdChargeSlip = browseButton(line, "cmdChargeSlip");
    addField(lineGrid, 0, 2, QStringLiteral("Charge Slip"), txtChargeSlip, &lblChargeSlip);
    lblChargeSlip->setObjectName(QStringLiteral("lblChargeSlip"));
    lineGrid->addWidget(cmdChargeSlip, 1, 3);
    txtTransCode = textBox(line, "txtTransCode");
    cmdTransactionCode = browseButton(line, "cmdTransactionCode");
    addField(lineGrid, 0, 4, QStringLiteral("Trans. Code"), txtTransCode);
    lineGrid->addWidget(cmdTransactionCode, 1, 5);
    txtItemCode = textBox(line, "txtItemCode");
    cmdItemCode = browseButton(line, "cmdItemCode");
    txtQty = textBox(line, "txtQty");
    txtQty->setFixedWidth(ui::TwipsToPixels(500));
    QLabel *itemCaption = nullptr;
    addField(lineGrid, 0, 6, QStringLiteral("Item Code/Qty"), txtItemCode, &itemCaption);
    itemCaption->setObjectName(QStringLiteral("lblItemCode"));
    lineGrid->addWidget(cmdItemCode, 1, 7);
    lineGrid->addWidget(txtQty, 1, 8);
    txtParticulars = textBox(line, "txtParticulars");
    addField(lineGrid, 2, 0, QStringLiteral("Particulars"), txtParticulars);
    lineGrid->addWidget(txtParticulars, 3, 0, 1, 4);
    txtGrossAmount = textBox(line, "txtGrossAmount");
    addField(lineGrid, 2, 4, QStringLiteral("Item Amount"), txtGrossAmount);
    txtNetAmount = textBox(line, "txtNetAmount");
    addField(lineGrid, 2, 6, QStringLiteral("Sub Total"), txtNetAmount);
    txtWTax = textBox(line, "txtWTax");
    addField(lineGrid, 2, 8, QStringLiteral("Withholding Tax"), txtWTax);

    // Discounts.
    fraDiscounts = named(new QGroupBox(QStringLiteral("Discounts"), this), "fraDiscounts");
    auto *discountGrid = new QGridLayout(fraDiscounts);
    optNone = named(new QRadioButton(QStringLiteral("&None"), fraDiscounts), "optNone");
    optGeneral = named(new QRadioButton(QStringLiteral("&General"), fraDiscounts), "optGeneral");
    optSenior
            = named(new QRadioButton(QStringLiteral("&Senior Citizen"), fraDiscounts), "optSenior");
    optQFS = named(new QRadioButton(QStringLiteral("&QFS"), fraDiscounts), "optQFS");
    discountGrid->addWidget(optNone, 0, 0);
    discountGrid->addWidget(optGeneral, 0, 1);
    discountGrid->addWidget(optSenior, 0, 2);
    discountGrid->addWidget(optQFS, 0, 3);
    cboClass = named(new QComboBox(fraDiscounts), "cboClass");
    addField(discountGrid, 1, 0, QStringLiteral("Type"), cboClass);
    discountGrid->addWidget(cboClass, 2, 0, 1, 3);
    txtPercent = textBox(fraDiscounts, "txtPercent");
    addField(discountGrid, 1, 3, QStringLiteral("&Percent"), txtPercent);
    // Created here but placed with the totals further down, since its box does not exist yet.
    txtTotalDiscount = textBox(this, "txtTotalDiscount");

    // The payment lines and their details.
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    auto *slipsPage = new QWidget(SSTab1);
    // Only created here, like grdPentry below: BuildLayout gives neither of them rows or columns,
    // whereas grdTR gets its shape on the spot.
    grdSlips = named(new FlexGrid(slipsPage), "grdSlips");
    txtTotalAmount = textBox(slipsPage, "txtTotalAmount");
    cmdEdit = named(new QPushButton(QStringLiteral("E&dit Line"), slipsPage), "cmdEdit");
    cmdRemove = named(new QPushButton(QStringLiteral("Remove &Line"), slipsPage), "cmdRemove");
    auto *slipsGrid = new QGridLayout(slipsPage);
    slipsGrid->addWidget(grdSlips, 0, 0, 1, 4);
    slipsGrid->addWidget(cmdEdit, 1, 0);
    slipsGrid->addWidget(cmdRemove, 1, 1);
    slipsGrid->addWidget(new QLabel(QStringLiteral("Total Amount Of Charges"), slipsPage), 1, 2,
                         Qt::AlignRight);
    slipsGrid->addWidget(txtTotalAmount, 1, 3);
    SSTab1->addTab(slipsPage, QStringLiteral("Charge Slips"));
    auto *detailPage = new QWidget(SSTab1);
    grdPentry = named(new FlexGrid(detailPage), "grdPentry");
    cmdRemoveDetail
            = named(new QPushButton(QStringLiteral("Remove &Line"), detailPage), "cmdRemoveDetail");
    auto *legendMDRP = named(new QLabel(QStringLiteral("MDRP Price"), detailPage), "lblMDRP");
    legendMDRP->setFont(ui::BoldFont(legendMDRP, 8));
    ui::SetTextColor(legendMDRP, ui::Color(0x00FF00FF)); // magenta, as the MDRP items show
    frmPerItemDiscount = named(new QGroupBox(QStringLiteral("Per Item Discount Entry"), detailPage),
                               "frmPerItemDiscount");
    txtPerItemDiscount = textBox(frmPerItemDiscount, "txtPerItemDiscount");
    auto *perItem = new QHBoxLayout(frmPerItemDiscount);
    perItem->addWidget(new QLabel(QStringLiteral("Discount %"), frmPerItemDiscount));
    perItem->addWidget(txtPerItemDiscount);
    // Stays out of sight until something shows it, though its place in the grid is already set.
    frmPerItemDiscount->setVisible(false);
    auto *detailGrid = new QGridLayout(detailPage);
    detailGrid->addWidget(grdPentry, 0, 0, 1, 4);
    detailGrid->addWidget(cmdRemoveDetail, 1, 0);
    detailGrid->addWidget(new QLabel(QStringLiteral("Legend:"), detailPage), 1, 1, Qt::AlignRight);
    detailGrid->addWidget(legendMDRP, 1, 2);
    detailGrid->addWidget(frmPerItemDiscount, 1, 3);
    SSTab1->addTab(detailPage, QStringLiteral("Detail"));

    cmdNext = named(new QPushButton(QStringLiteral("&Next >>"), this), "cmdNext");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdReset = named(new QPushButton(QStringLiteral("&Reset"), this), "cmdReset");

    // Modes of payment.
    Frame1 = named(new QGroupBox(QStringLiteral("Mode Of Payment"), this), "Frame1");
    fraCash = named(new QGroupBox(QStringLiteral("Cash"), Frame1), "fraCash");
    auto *cashGrid = new QGridLayout(fraCash);
    txtCashAmount = textBox(fraCash, "txtCashAmount");
    addField(cashGrid, 0, 0, QStringLiteral("Cash Amount"), txtCashAmount);
    txtCashTendered = textBox(fraCash, "txtCashTendered");
    addField(cashGrid, 0, 1, QStringLiteral("Cash Tendered"), txtCashTendered);
    txtChange = textBox(fraCash, "txtChange");
    txtChange->setReadOnly(true); // the tendered less the cash amount
    addField(cashGrid, 2, 0, QStringLiteral("Change"), txtChange);
    cboBank = named(new QComboBox(fraCash), "cboBank");
    addField(cashGrid, 2, 1, QStringLiteral("Deposit to"), cboBank, &lblBank);
    lblBank->setObjectName(QStringLiteral("lblBank"));
    FraCheck = named(new QGroupBox(QStringLiteral("Check"), Frame1), "FraCheck");
    auto *checkGrid = new QGridLayout(FraCheck);
    txtCheckNum = textBox(FraCheck, "txtCheckNum");
    addField(checkGrid, 0, 0, QStringLiteral("Check No."), txtCheckNum);
    txtDraweeBank = textBox(FraCheck, "txtDraweeBank");
    addField(checkGrid, 0, 1, QStringLiteral("Drawee Bank"), txtDraweeBank);
    dtpCheckDate = named(new DateField(FraCheck), "dtpCheckDate");
    dtpCheckDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpCheckDate->setCalendarPopup(true);
    addField(checkGrid, 2, 0, QStringLiteral("Check Date"), dtpCheckDate);
    txtCheckAmount = textBox(FraCheck, "txtCheckAmount");
    addField(checkGrid, 2, 1, QStringLiteral("Check Amount"), txtCheckAmount);
    FraCreditCard = named(new QGroupBox(QStringLiteral("Credit Card"), Frame1), "FraCreditCard");
    auto *cardGrid = new QGridLayout(FraCreditCard);
    cboCard = named(new QComboBox(FraCreditCard), "cboCard");
    addField(cardGrid, 0, 0, QStringLiteral(" Card"), cboCard);
    txtApproval = textBox(FraCreditCard, "txtApproval");
    addField(cardGrid, 0, 1, QStringLiteral(" Approval #"), txtApproval);
    dtpCardDate = named(new DateField(FraCreditCard), "dtpCardDate");
    dtpCardDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpCardDate->setCalendarPopup(true);
    addField(cardGrid, 2, 0, QStringLiteral(" Date"), dtpCardDate);
    txtCardAmount = textBox(FraCreditCard, "txtCardAmount");
    addField(cardGrid, 2, 1, QStringLiteral(" Card Amount"), txtCardAmount);
    auto *modes = new QHBoxLayout(Frame1);
    modes->addWidget(fraCash);
    modes->addWidget(FraCheck);
    modes->addWidget(FraCreditCard);

    // Temporary receipts applied.
    Frame3 = named(new QGroupBox(QStringLiteral("TR #"), this), "Frame3");
    txtSearch = textBox(Frame3, "txtSearch");
    // A click anywhere on the "TR #" box is a click into its number.
    Frame3->setFocusPolicy(Qt::ClickFocus);
    Frame3->setFocusProxy(txtSearch);
    cmdSearch = named(new QPushButton(QStringLiteral("Add"), Frame3), "cmdSearch");
    grdTR = named(new FlexGrid(Frame3), "grdTR");
    grdTR->setMaximumHeight(ui::TwipsToPixels(1500));
    // One row per applied receipt, no header row.
    grdTR->SetFixedRows(0);
    grdTR->SetFixedCols(0);
    grdTR->SetCols(trcol::Count);
    grdTR->SetRows(0);
    txtTRAmount = textBox(Frame3, "txtTRAmount");
    auto *trGrid = new QGridLayout(Frame3);
    trGrid->addWidget(txtSearch, 0, 0);
    trGrid->addWidget(cmdSearch, 0, 1);
    trGrid->addWidget(grdTR, 1, 0, 1, 2);
    trGrid->addWidget(new QLabel(QStringLiteral("Total"), Frame3), 2, 0, Qt::AlignRight);
    trGrid->addWidget(txtTRAmount, 2, 1);

    auto *totals = new QWidget(this);
    auto *totalsGrid = new QGridLayout(totals);
    // Adding the field to this grid makes it a child of totals, and its caption with it, although
    // both were first children of the window. Its place in the tab order is set afterwards by the
    // list below.
    addField(totalsGrid, 0, 0, QStringLiteral("Total Discount"), txtTotalDiscount);
    txtTotalPayment = textBox(totals, "txtTotalPayment");
    txtTotalPayment->setFont(ui::BoldFont(txtTotalPayment, 12));
    addField(totalsGrid, 0, 1, QStringLiteral("Total Payment"), txtTotalPayment);

    // The legend of keys.
    Frame4 = named(new QGroupBox(this), "Frame4");
    auto *legend = new QGridLayout(Frame4);
    legend->addWidget(new QLabel(QStringLiteral("Shortcut Keys"), Frame4), 0, 0, 1, 2);
    keyCap(Frame4, legend, 1, "XPButton6", "F1", "List of Assesment");
    keyCap(Frame4, legend, 2, "XPButton1", "F2", "SAVE");
    keyCap(Frame4, legend, 3, "XPButton2", "F3", "CALCULATOR");
    keyCap(Frame4, legend, 4, "XPButton5(1)", "F4", "PRICE INQUIRY");
    keyCap(Frame4, legend, 5, "XPButton5(0)", "F5", "VIEW COMPANY");
    keyCap(Frame4, legend, 6, "XPButton5(2)", "F6", "DEBIT CARD INQUIRY");
    // The cap and its label share one container, so hiding fraF9 removes both. The labels of the
    // other caps have neither a name nor a buddy, so hiding one of those caps by name leaves its
    // label on the screen.
    fraF9 = named(new QWidget(Frame4), "fraF9");
    auto *f9 = new QGridLayout(fraF9);
    f9->setContentsMargins(0, 0, 0, 0);
    XPButton4 = keyCap(fraF9, f9, 0, "XPButton4", "F9", "Switch OR Sequence", &Label22);
    Label22->setObjectName(QStringLiteral("Label22"));
    legend->addWidget(fraF9, 7, 0, 1, 2);
    keyCap(Frame4, legend, 8, "XPButton3", "F12", "EXIT");
    legend->addWidget(new QLabel(QStringLiteral("Other Keys:"), Frame4), 9, 0, 1, 2);
    legend->addWidget(new QLabel(QStringLiteral("   Press ALT + [the underlined letter]"), Frame4),
                      10, 0, 1, 2);

    sbarMessage = named(new QStatusBar(this), "sbarMessage");
    sbarMessage->setSizeGripEnabled(false);
    sbarPanel1 = named(new QLabel(sbarMessage), "sbarMessage(1)");
    sbarMessage->addWidget(sbarPanel1, 1);

    // Arrangement: the notice, then the entry on the left and the payment on the right.
    auto *commands = new QHBoxLayout;
    commands->addWidget(cmdNext);
    commands->addWidget(cmdSave);
    commands->addWidget(cmdReset);
    // These box layouts start without a parent and are owned only once addLayout passes them on:
    // commands to left, left and right to body, and body to the layout installed on the window.
    // One left out of that chain would arrange nothing and never be freed.
    auto *left = new QVBoxLayout;
    left->addWidget(header);
    left->addWidget(payor);
    left->addWidget(shift);
    left->addWidget(line);
    left->addWidget(fraDiscounts);
    // The tabs take the spare height of the left column, while on the right the stretch at the end
    // takes it, so the payment boxes stay at the top.
    left->addWidget(SSTab1, 1);
    left->addLayout(commands);
    auto *right = new QVBoxLayout;
    right->addWidget(Frame1);
    right->addWidget(Frame3);
    right->addWidget(totals);
    right->addWidget(Frame4);
    right->addStretch();
    auto *body = new QHBoxLayout;
    // The stretches share the width 3 to 2 as far as minimum sizes allow: of 1000 pixels the entry
    // side gets about 600 and the payment side about 400.
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame5);
    layout->addLayout(body, 1);
    layout->addWidget(sbarMessage);

    // Tab order: the header and payor, the line, then the cash fields and the save.
    // The applied temporary receipts come just before the cash amount (Shift+Tab from it),
    // the check and the card after the save and the reset: the card amount hands back to
    // the cash amount.
    QWidget *order[] = {txtRefNum,      cboPaymentCode, txtIDNum,         txtAccountNum,
                        txtAccountName, txtPatientName, txtAccountCode,   txtChargeSlip,
                        txtTransCode,   txtItemCode,    txtQty,           txtParticulars,
                        txtGrossAmount, txtWTax,        cboClass,         txtPercent,
                        txtTotalDiscount, cmdNext,      txtSearch,        cmdSearch,
                        txtCashAmount,  txtCashTendered, txtChange,       cmdSave,
                        cmdReset,       txtCheckNum,    txtDraweeBank,    dtpCheckDate,
                        txtCheckAmount, cboCard,        txtApproval,      dtpCardDate,
                        txtCardAmount};
    // Each call puts the second widget right after the first, so the pairs must be chained from
    // the front; the 33 widgets make 32 calls. A new field that belongs in the sequence has to be
    // added to the array, or it keeps the place its creation gave it.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void PaymentEntry::ConnectHandlers()
{
    ui::SetUpForm(this);
    // The key goes in by reference, so whatever Form_KeyDown leaves in it is what the hook gets
    // back. The key-press hook and the Cancel flag of the validate hooks work the same way.
    ui::OnKeyDown(this, [this](int &KeyCode, Qt::KeyboardModifiers Shift) {
        Form_KeyDown(KeyCode, Shift);
    });
    ui::OnKeyPress(this, [this](int &KeyAscii) { Form_KeyPress(KeyAscii); });
    // The batch is kept as text, "1" or "2". It is written only when the button ended up checked,
    // so a call for a button that is not checked cannot overwrite the other's choice.
    ui::OnClick(optBatch1, [this] {
        if (optBatch1->isChecked())
            State().Batch = QStringLiteral("1");
    });
    ui::OnClick(optBatch2, [this] {
        if (optBatch2->isChecked())
            State().Batch = QStringLiteral("2");
    });
    ui::OnClick(optVat, [this] { optVat_Click(); });
    ui::OnClick(optNonVat, [this] { optNonVat_Click(); });
    ui::OnClick(optMirvane, [this] { optMirvane_Click(); });
    ui::OnClick(cmdReset, [this] { cmdReset_Click(); });
    // Leaving an entry never runs the check of the field being left: Reset (Alt+R) and
    // Escape ask Reset's question and start over, a refused field or not.
    ui::SetCausesValidation(cmdReset, false);
    ui::SetCancelButton(this, cmdReset);
    ui::OnClick(cmdSave, [this] { cmdSave_Click(); });
    ui::OnValidate(txtSearch, [this](bool &Cancel) { txtSearch_Validate(Cancel); });
    ConnectPaymentCodeHandlers();
    ConnectPayorHandlers();
    ConnectSlipHandlers();
    ConnectPayorNameHandlers();
    ui::OnGotFocus(txtRefNum, [this] { txtRefNum_GotFocus(); });
    ui::OnValidate(txtRefNum, [this](bool &Cancel) { txtRefNum_Validate(Cancel); });
    // A browse button has no look-up of its own here: it puts the focus in its field and sends a
    // Tab, so the field is left as if the cashier had tabbed out, and its own validation decides
    // what to do with the content. The account-code button is not in the list, as it has a click
    // handler of its own.
    for (auto [button, field] :
         {std::pair {cmdChargeSlip, txtChargeSlip}, std::pair {cmdTransactionCode, txtTransCode},
          std::pair {cmdItemCode, txtItemCode}, std::pair {cmdSearch, txtSearch}}) {
        // The pointer is copied to a plain local because a lambda cannot portably capture a
        // structured binding before C++20, and the pair itself is gone after each pass of the
        // loop.
        QLineEdit *target = field;
        ui::OnClick(button, [target] { ui::FocusAndSendTab(target); });
    }
    // The fields that only take the focus colour; the others colour themselves in their
    // own handlers.
    ui::UseFocusColor({cboBank,           cboCard,        txtApproval,   txtCardAmount,
                       txtChange,         txtCheckAmount, txtCheckNum,   txtDraweeBank,
                       txtCollectionDate, txtCollector,   txtShift,      txtSearch,
                       txtTotalAmount,    dtpCardDate,    dtpCheckDate,  txtCashAmount,
                       txtCashTendered,   txtAccountNum,  txtChargeSlip, txtGrossAmount,
                       txtIDNum,          txtItemCode,    txtNetAmount,  txtParticulars,
                       txtPatientName,    txtPercent,     txtQty,        txtTotalDiscount,
                       txtTransCode,      txtWTax,        cboClass,      cboPaymentCode},
                      ui::Color(GetFocusColor(1).toUInt()));
    ConnectTypedLineHandlers();
    ConnectDiscountHandlers();
    ConnectMovementHandlers();
    ConnectModeHandlers();
    ConnectTemporaryReceiptHandlers();
}

void PaymentEntry::SetStatus(const QString &text)
{
    // Replaces the previous text, which otherwise stays until the next call; an empty text clears
    // the panel.
    sbarPanel1->setText(text);
}

// The base class handles the event first and its answer is returned unchanged, so Form_Activate
// adds to the activation without affecting it. The event arrives each time the window becomes
// active again, not just on opening, so Form_Activate must tolerate repeated runs.
bool PaymentEntry::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return handled;
}

// The order of the test matters: for a close made by the program the first half is false, and
// MayDiscardEntry, which may put a question to the cashier, is not called at all.
void PaymentEntry::closeEvent(QCloseEvent *event)
{
    // The window's close box ends an entry as Reset does: only once the cashier says so.
    // The program's own closes (F9, the toolbar) are not asked about.
    if (!ScreenRegistry::IsClosedByProgram(this) && !MayDiscardEntry()) {
        // An ignored close keeps the window open and undeleted. Returning at once also skips
        // Form_Unload, so the entry goes on with its state intact.
        event->ignore();
        return;
    }
    // Unloading happens while the window and its fields still exist; the deletion that follows an
    // accepted close comes after this handler has returned.
    Form_Unload();
    event->accept();
}
