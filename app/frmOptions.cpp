/*
 * Lets the cashier confirm the next receipt numbers, suffixes, collection date and shift, and
 * stores them in the run-time state and the database. The constructor creates the controls once;
 * Form_Load then picks the layout, fills the lists and sets the defaults, so it has to run before
 * the dialog is used. Both buttons go through cmdOR_Click, and Proceed continues into proceed,
 * which checks the input, updates State() and saves within one transaction. When the database
 * reports an error, the state and the tables go back to what they were and the dialog stays open.
 */
#include "frmOptions.h"

#include "platform/db/TextForms.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/ui/Display.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/CommandGuard.h"
#include "services/Module1.h"
#include "shell/RuntimeState.h"
#include "shell/ServiceConnections.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

namespace {

const QString InputErrorTitle = QStringLiteral("Input Error!");

// Positions and sizes of the layout, in twips.
constexpr int CaptionLeft = 240;
constexpr int CaptionWidth = 1500;
constexpr int FieldLeft = 1800;
constexpr int NumberWidth = 1900;
constexpr int SuffixCaptionLeft = 3840;
constexpr int SuffixCaptionWidth = 600;
constexpr int SuffixLeft = 4500;
// The suffix column ends at 4500 + 1000 = 5500. The cashier and shift fields stretch to that same
// edge, which makes them 3700 wide, and the Cancel button ends there too.
constexpr int SuffixWidth = 1000;
constexpr int FieldHeight = 315;
constexpr int FormWidth = 5880;
// The dialog heights of the layouts include the title bar and borders.
constexpr int FrameHeight = 450;

int px(int twips)
{
    return ui::TwipsToPixels(twips);
}

void place(QWidget *w, int left, int top, int width, int height = FieldHeight)
{
    w->setGeometry(ui::TwipsRect(left, top, width, height));
}

// Takes the shortcut marks out of a caption so that it can stand in a message: "&Shift" gives
// "Shift".
QString plainCaption(const QLabel *caption)
{
    QString text = caption->text();
    text.remove(QLatin1Char('&'));
    return text;
}

} // namespace

// Maps the position in the receipt list to the stored code, so it must stay in step with the order
// in which LoadReceiptLayouts adds the entries. Any other index, such as -1 for no choice, gives
// an empty code.
QString ReceiptTypeFromIndex(int Index)
{
    switch (Index) {
    case 0:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("B");
    default:
        return QString();
    }
}

// Reads the number at the start of a text and ignores what follows it. "PR123" with prefix "PR"
// gives 123, "12 34" gives 1234, "12abc" gives 12, and a text without a leading number gives 0.
// The result alone cannot tell a typed 0 from an unreadable text.
double frmOptions::ReadNumberBox(const QString &text, const QString &prefix)
{
    // The prefix is taken off only when the text begins with it in the same case, and before the
    // blanks are removed.
    QString rest = text.startsWith(prefix) ? text.mid(prefix.size()) : text;
    // Blanks do not end the number, wherever they stand.
    rest.remove(QRegularExpression(QStringLiteral("[ \\t\\r\\n]")));
    // Accepts a sign, digits with an optional decimal point, and an exponent written with e or d.
    // It is static so that the pattern is built only once.
    static const QRegularExpression leading(
            QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch m = leading.match(rest);
    if (!m.hasMatch())
        return 0;
    QString number = m.captured(0);
    // The conversion below knows only e as the exponent mark: "1.5D2" becomes "1.5e2" and reads as
    // 150.
    number.replace(QLatin1Char('d'), QLatin1Char('e'));
    number.replace(QLatin1Char('D'), QLatin1Char('e'));
    bool ok = false;
    // The C locale keeps the point as the decimal sign whatever the regional settings of the
    // machine. A value too large for a double fails the conversion and counts as 0.
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0;
}

frmOptions::frmOptions(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Cashier's Environment Setting"));
    // No control box and no maximise button: the two buttons are the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    // The controls must exist before a layout is applied, because the layout methods place them
    // without testing the pointers.
    buildControls();
    // This is only a first layout; Form_Load chooses again once the settings are known.
    LoadFormNV();
}

// Creates each control once and connects its events. Positions are mostly left to the layout
// methods, which can run again at any time because they only move, show or hide.
void frmOptions::buildControls()
{
    auto label = [this](const char *name, const QString &caption) {
        auto *l = new QLabel(caption, this);
        if (name)
            l->setObjectName(QLatin1String(name));
        return l;
    };
    auto box = [this](const char *name, int maxLength) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(maxLength);
        return e;
    };
    auto picker = [this](const char *name) {
        auto *d = new QDateEdit(this);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        return d;
    };

    // The title line, drawn twice: the yellow copy a little up and right of the first.
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picTitle"));
    m_picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(px(480)));
    place(m_picture, 120, 120, 480, 480);
    QFont titleFont = font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    m_title = label("lblTitle", QStringLiteral("OR Sequence Number"));
    m_titleShadow = label("lblTitleShadow", QStringLiteral("OR Sequence Number"));
    for (QLabel *l : {m_title, m_titleShadow})
        l->setFont(titleFont);
    m_titleShadow->setStyleSheet(QStringLiteral("color: %1;").arg(ui::Color(0x0000FFFF).name()));
    place(m_title, 720, 210, 4200, 420);
    place(m_titleShadow, 750, 180, 4200, 420);
    m_titleShadow->raise();
    lblCashierName = label("lblCashierName", QString());
    place(lblCashierName, 4920, 210, 840, 420);

    m_cashierCaption = label("lblCashier", QStringLiteral("Cashier"));
    txtCashier = box("txtCashier", 64);
    txtCashier->setReadOnly(true);

    // A row groups caption, number box, suffix caption and suffix box so that placeRow can move
    // them together. The separate members set below point to the same boxes and are what the rest
    // of the class reads.
    m_main = {label("lblORNumber", QStringLiteral("OR Number (NV)")), box("mskORNumber", 64),
              label("lblSuffix", QStringLiteral("Suffix")), box("mskSuffix", 3)};
    mskORNumber = m_main.number;
    mskSuffix = m_main.suffix;
    // The VAT and sponsor suffix boxes allow five characters, not three, because their preset
    // texts are four blanks and a letter.
    m_vat = {label("lblORNumberV", QStringLiteral("OR Number (V)")), box("mskORNumberV", 64),
             label("lblSuffixV", QStringLiteral("Suffix")), box("mskSuffixV", 5)};
    mskORNumberV = m_vat.number;
    mskSuffixV = m_vat.suffix;
    m_sponsor = {label("lblORNumberMrv", QStringLiteral("OR Number (Mirvane)")),
                 box("mskORNumberMrv", 64), label("lblSuffixMrv", QStringLiteral("Suffix")),
                 box("mskSuffixMrv", 5)};
    mskORNumberMrv = m_sponsor.number;
    mskSuffixMrv = m_sponsor.suffix;
    // This row and the diagnostic one have no suffix; placeRow recognises that by the null
    // pointer.
    m_pr = {label("lblPRNumber", QStringLiteral("PR Number")), box("mskPRNumber", 64), nullptr,
            nullptr};
    mskPRNumber = m_pr.number;
    m_diagnostic = {label("lblDiagnosticNumber", QStringLiteral("Diagnostic #")),
                    box("MskDiagnosticNumber", 64), nullptr, nullptr};
    MskDiagnosticNumber = m_diagnostic.number;
    m_manual = {label("lblManualORNumber", QStringLiteral("Manual OR #")),
                box("mskManualORNumber", 64), label("lblManualSuffix", QStringLiteral("Suffix")),
                box("mskManualSuffix", 3)};
    mskManualORNumber = m_manual.number;
    mskManualSuffix = m_manual.suffix;

    // The preset texts of the VAT and sponsor suffixes.
    mskSuffixV->setText(QStringLiteral("    V"));
    // The blanks are for display only: proceed trims the text, so "S" is what reaches the state.
    mskSuffixMrv->setText(QStringLiteral("    S"));

    m_cutOffCaption = label("lblCutOff", QStringLiteral("Collection Date"));
    dtpCutOff = picker("dtpCutOff");
    // Stays locked until Form_Load opens it for the clients that may change the date.
    dtpCutOff->setEnabled(false);
    m_cutOffMinimum = dtpCutOff->minimumDate();
    // A typed date is checked when the typing is done, a date set otherwise at once.
    connect(dtpCutOff, &QDateEdit::editingFinished, this, &frmOptions::checkCutOffDate);
    connect(dtpCutOff, &QDateEdit::dateChanged, this, [this] {
        if (!dtpCutOff->hasFocus())
            checkCutOffDate();
    });
    m_shiftCaption = label("lblShift", QStringLiteral("Shift"));
    cmbShift = new QComboBox(this);
    cmbShift->setObjectName(QStringLiteral("cmbShift"));
    // Seen when the shift table is empty and nothing can be selected; proceed then refuses to go
    // on.
    cmbShift->setPlaceholderText(QStringLiteral("No shifts are set up"));

    optBatch1 = new QRadioButton(QStringLiteral("Batch 1"), this);
    optBatch1->setObjectName(QStringLiteral("optBatch1"));
    optBatch2 = new QRadioButton(QStringLiteral("Batch 2"), this);
    optBatch2->setObjectName(QStringLiteral("optBatch2"));
    // One of the two must be chosen from the start, because the buttons lie outside the visible
    // area and proceed stores a batch in any case.
    optBatch1->setChecked(true);

    // Carried through to the run-time state; the cashier does not see them.
    m_receiptCaption = label("lblReceipt", QStringLiteral("Receipt"));
    cmbReceipt = new QComboBox(this);
    cmbReceipt->setObjectName(QStringLiteral("cmbReceipt"));
    m_principalCaption = label("lblPrincipalOR", QStringLiteral("Principal OR"));
    mskPrincipalOR = box("mskPrincipalOR", 64);
    m_remittanceCaption = label("lblRemittance", QStringLiteral("Remit. Date"));
    dtpRemittance = picker("dtpRemittance");
    chkManualOR = new QCheckBox(QStringLiteral("Manual OR"), this);
    chkManualOR->setObjectName(QStringLiteral("chkManualOR"));
    // These are hidden, not left out, because proceed still reads their values. The element type
    // is spelled out since the pointers are of different widget classes.
    for (QWidget *w : std::initializer_list<QWidget *> {
                 m_receiptCaption, cmbReceipt, m_principalCaption, mskPrincipalOR,
                 m_remittanceCaption, dtpRemittance, chkManualOR, m_sponsor.caption,
                 m_sponsor.number, m_sponsor.suffixCaption, m_sponsor.suffix})
        w->hide();
    // Below the lower edge of the dialog: out of the Tab order as well as out of sight.
    for (QWidget *w : std::initializer_list<QWidget *> {MskDiagnosticNumber, optBatch1, optBatch2})
        w->setFocusPolicy(Qt::NoFocus);

    m_line = new QFrame(this);
    m_line->setObjectName(QStringLiteral("linSeparator"));
    m_line->setFrameShape(QFrame::HLine);
    m_line->setFrameShadow(QFrame::Sunken);

    // The position in the array is the number that cmdOR_Click receives: 1 proceeds and 0 cancels.
    m_cmdOR[1] = new QPushButton(QStringLiteral("Proceed"), this);
    m_cmdOR[1]->setObjectName(QStringLiteral("cmdOR(1)"));
    m_cmdOR[0] = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdOR[0]->setObjectName(QStringLiteral("cmdOR(0)"));
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (int index : {1, 0})
        ui::OnClick(m_cmdOR[index], [this, index] { cmdOR_Click(index); });

    // Keys
    ui::SetUpForm(this);
    // Enter goes straight from the main number to the shift, past the suffix, VAT, PR, manual and
    // date fields that Tab would visit on the way.
    ui::OnKeyDown(mskORNumber, [this](int &KeyCode, Qt::KeyboardModifiers) {
        if (KeyCode == Qt::Key_Return || KeyCode == Qt::Key_Enter) {
            KeyCode = 0;
            cmbShift->setFocus(Qt::TabFocusReason);
        }
    });
    // Character 13 is Enter; in these two fields it moves on as Tab does.
    for (QWidget *w : std::initializer_list<QWidget *> {cmbShift, mskPrincipalOR}) {
        ui::OnKeyPress(w, [](int &KeyAscii) {
            if (KeyAscii == 13) {
                KeyAscii = 0;
                ui::SendTab();
            }
        });
    }
    // InputsValid compares the suffix with "A" to "Z" as text, and lower-case letters sort after
    // "Z". Without the change to upper case, a typed "b" would be refused.
    ui::UpperCaseField(mskSuffix);
    // Ticking the box replaces the suffix with "M" and unticking empties it, so a suffix typed
    // before is lost.
    ui::OnClick(chkManualOR, [this] {
        mskSuffix->setText(chkManualOR->isChecked() ? QStringLiteral("M") : QString());
    });
    ui::UseFocusColor({mskORNumber, mskSuffix, mskORNumberV, mskSuffixV, mskPRNumber,
                       mskManualORNumber, mskManualSuffix, dtpCutOff, cmbShift});

    // Each call starts from the field that the previous call placed. A new field therefore needs a
    // change in two calls, one leading to it and one leading on from it.
    setTabOrder(mskORNumber, mskSuffix);
    setTabOrder(mskSuffix, mskORNumberV);
    setTabOrder(mskORNumberV, mskSuffixV);
    setTabOrder(mskSuffixV, mskPRNumber);
    setTabOrder(mskPRNumber, mskManualORNumber);
    setTabOrder(mskManualORNumber, mskManualSuffix);
    setTabOrder(mskManualSuffix, dtpCutOff);
    setTabOrder(dtpCutOff, cmbShift);
    setTabOrder(cmbShift, m_cmdOR[1]);
    setTabOrder(m_cmdOR[1], m_cmdOR[0]);
}

// Places one row at the given top, with captions 30 twips lower than the boxes so that the texts
// line up. A negative suffixCaptionTop means the same top as the row. For the manual row in
// LoadFormNV, tops 2280 and 2310 put the number caption at 2310 and the suffix caption at 2340.
void frmOptions::placeRow(const Row &row, int top, int suffixCaptionTop)
{
    place(row.caption, CaptionLeft, top + 30, CaptionWidth);
    place(row.number, FieldLeft, top, NumberWidth);
    // Rows without a suffix have neither a suffix box nor its caption, so this one test covers
    // both pointers.
    if (row.suffix) {
        place(row.suffixCaption, SuffixCaptionLeft,
              (suffixCaptionTop < 0 ? top : suffixCaptionTop) + 30, SuffixCaptionWidth);
        place(row.suffix, SuffixLeft, top, SuffixWidth);
    }
}

// Places what both layouts share. The two callers differ only in the positions of the line and the
// buttons and in the height, which is given with the title bar and borders.
void frmOptions::placeCommon(int cashierTop, int lineTop, int lineRight, int buttonsTop, int height)
{
    place(m_cashierCaption, CaptionLeft, cashierTop + 30, CaptionWidth);
    place(txtCashier, FieldLeft, cashierTop, SuffixLeft + SuffixWidth - FieldLeft);
    // The right edge is turned into a width by taking off the left margin: 5550 gives 5430 twips.
    // The thickness is already in pixels and is not converted.
    m_line->setGeometry(px(120), px(lineTop), px(lineRight - 120), 2);
    place(m_cmdOR[1], 2820, buttonsTop, 1300, 450);
    place(m_cmdOR[0], 4200, buttonsTop, 1300, 450);
    // Below the lower edge in both layouts.
    placeRow(m_diagnostic, 5040);
    place(optBatch1, CaptionLeft, 6270, 1300);
    place(optBatch2, 1800, 6270, 1300);
    place(m_receiptCaption, CaptionLeft, 6660, CaptionWidth);
    place(cmbReceipt, FieldLeft, 6630, NumberWidth);
    place(m_principalCaption, CaptionLeft, 7050, CaptionWidth);
    place(mskPrincipalOR, FieldLeft, 7020, NumberWidth);
    place(m_remittanceCaption, CaptionLeft, 7440, CaptionWidth);
    place(dtpRemittance, FieldLeft, 7410, NumberWidth);
    place(chkManualOR, CaptionLeft, 7800, 1500);
    placeRow(m_sponsor, 8190);
    // The taller layout leaves 5235 - 450 = 4785 twips inside and the shorter one 4275. The rows
    // placed above from 5040 on therefore fall outside the fixed window, and a greater height
    // would bring some of them into view.
    setFixedSize(px(FormWidth), px(height - FrameHeight));
    // Centring needs the final size, so it comes after the size is fixed.
    ui::CenterOnScreen(this);
}

// The layout with a separate VAT series. Rows follow each other at 360 twips, from 1200 for the
// main number to 3000 for the shift. It shows the VAT row again because LoadForm may have hidden
// it.
void frmOptions::LoadFormNV()
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_vat.caption), static_cast<QWidget *>(m_vat.number),
          static_cast<QWidget *>(m_vat.suffixCaption), static_cast<QWidget *>(m_vat.suffix)})
        w->show();
    m_main.caption->setText(QStringLiteral("OR Number (NV)"));
    placeRow(m_main, 1200);
    placeRow(m_vat, 1560);
    placeRow(m_pr, 1920);
    placeRow(m_manual, 2280, 2310);
    place(m_cutOffCaption, CaptionLeft, 2640 + 30, CaptionWidth);
    place(dtpCutOff, FieldLeft, 2640, NumberWidth);
    place(m_shiftCaption, CaptionLeft, 3000 + 30, CaptionWidth);
    place(cmbShift, FieldLeft, 3000, SuffixLeft + SuffixWidth - FieldLeft);
    placeCommon(720, 3540, 5550, 3705, 5235);
}

// The layout with a single series. The PR number moves up into the place of the VAT row, from 1920
// to 1560, and the rows below it also move up by 360. The hidden VAT boxes keep their texts, and
// proceed still reads them.
void frmOptions::LoadForm()
{
    for (QWidget *w :
         {static_cast<QWidget *>(m_vat.caption), static_cast<QWidget *>(m_vat.number),
          static_cast<QWidget *>(m_vat.suffixCaption), static_cast<QWidget *>(m_vat.suffix)})
        w->hide();
    m_main.caption->setText(QStringLiteral("OR Number"));
    placeRow(m_main, 1200);
    placeRow(m_pr, 1560);
    placeRow(m_manual, 1920);
    place(m_cutOffCaption, CaptionLeft, 2280 + 30, CaptionWidth);
    place(dtpCutOff, FieldLeft, 2280, NumberWidth);
    place(m_shiftCaption, CaptionLeft, 2640 + 30, CaptionWidth);
    place(cmbShift, FieldLeft, 2640, SuffixLeft + SuffixWidth - FieldLeft);
    placeCommon(720, 3120, 5700, 3345, 4725);
}

// Prepares the dialog from the current settings. It leaves the number boxes as they are, apart
// from enabling or disabling two of them.
void frmOptions::Form_Load()
{
    const RuntimeState &st = State();
    // These are the bounds that InputsValid checks and proceed stores as ORFrom and ORTo; the user
    // cannot change them in this dialog.
    m_orFrom = QStringLiteral("0");
    m_orTo = QStringLiteral("99999999");
    // Counts as cancelled until cmdOR_Click has saved successfully.
    m_unloadAll = true;
    if (st.IsSepORVAT)
        LoadFormNV();
    else
        LoadForm();
    LoadReceiptLayouts();
    // The shifts must be loaded first, because the default is chosen from the begin hours read
    // here.
    LoadShifts();
    SetDefaultShiftAndDate();
    // In sequence mode the database numbers the receipts.
    const bool sequence = st.ActivateCashierSeqORNumber == 1;
    // The cashier cannot type a number that the database will assign. Outside sequence mode both
    // boxes are enabled again.
    mskORNumber->setEnabled(!sequence);
    mskORNumberV->setEnabled(!sequence);
    static const QStringList datedClients {QStringLiteral("HOVY"), QStringLiteral("OSKEV"),
                                           QStringLiteral("TUNZ"), QStringLiteral("FURDIL")};
    // For all other clients the date stays what SetDefaultShiftAndDate took from the server.
    dtpCutOff->setEnabled(datedClients.contains(st.ClientName));
}

void frmOptions::LoadReceiptLayouts()
{
    cmbReceipt->clear();
    // The order of the entries matters: ReceiptTypeFromIndex turns the first into "A" and the
    // second into "B".
    cmbReceipt->addItem(QStringLiteral("Crosswise (Booklet)"));
    cmbReceipt->addItem(QStringLiteral("Lengthwise (Booklet)"));
    cmbReceipt->setCurrentIndex(0);
}

// Fills the list and two parallel lists with code and begin hour, so that one index stands for the
// same shift in all three. They are cleared together so that a second load neither doubles nor
// shifts the entries.
void frmOptions::LoadShifts()
{
    cmbShift->clear();
    m_shiftCodes.clear();
    m_shiftBeginHours.clear();
    // The sorting matters beyond the display: SetDefaultShiftAndDate takes the last matching
    // entry, which is the current shift when begin hours rise with the shift number.
    db::Recordset rs = shell::CommonConnection().OpenRecordset(
            QStringLiteral("select * from billing..tbCashShift Order by ShiftNum"));
    for (; !rs.Eof(); rs.MoveNext()) {
        cmbShift->addItem(rs.Text(QStringLiteral("ShiftSched")));
        m_shiftCodes << rs.Text(QStringLiteral("ShiftNum"));
        m_shiftBeginHours << rs.Fields(QStringLiteral("BeginHour")).AsInt();
    }
    rs.Close();
}

// Takes date and hour from the database server in one row, so the clock of the workstation has no
// influence and the two values belong to the same moment.
void frmOptions::SetDefaultShiftAndDate()
{
    db::Recordset rs = shell::CommonConnection().Execute(
            QStringLiteral("select getdate() ServerDate, datepart(hour, getdate()) ServerHour"));
    const int serverHour = rs.Fields(QStringLiteral("ServerHour")).AsInt();
    // The last shift that has begun by the server's hour; when none has, the last shift.
    int shift = m_shiftCodes.size() - 1;
    // The loop runs to the end so that a later match replaces an earlier one. With begin hours 6,
    // 14 and 22, hour 15 gives the second shift. Hour 3 matches none and keeps the third, which
    // began the evening before. Without shifts the index is -1 and nothing is selected.
    for (int i = 0; i < m_shiftBeginHours.size(); ++i) {
        if (m_shiftBeginHours[i] <= serverHour)
            shift = i;
    }
    cmbShift->setCurrentIndex(shift);
    dtpCutOff->setDate(rs.Fields(QStringLiteral("ServerDate")).AsDate().date());
    rs.Close();
}

void frmOptions::checkCutOffDate()
{
    // The earliest open date is itself allowed; only dates before it are refused.
    if (dtpCutOff->date() >= m_cutOffMinimum)
        return;
    ui::MsgBox(QStringLiteral("Cannot use the date ")
                       + QLocale::c().toString(dtpCutOff->date(), QStringLiteral("MMMM dd, yyyy"))
                       + QStringLiteral(" since it is already closed. To use this date, please "
                                        "contact VEZ."),
               ui::OKOnly | ui::Exclamation, QStringLiteral("Cut-off Date"));
    // Setting the date can trigger this check again through dateChanged. The date then equals the
    // minimum, so the second call returns at once and no second message appears.
    dtpCutOff->setDate(m_cutOffMinimum);
    dtpCutOff->setFocus(Qt::OtherFocusReason);
}

// Checks the range and the suffix, stopping at the first failure. The outcome is left in
// m_validationMessage and m_invalidBox, which proceed hands to refuse, so both are reset first.
bool frmOptions::InputsValid()
{
    m_validationMessage.clear();
    m_invalidBox = nullptr;
    // An empty suffix is fine, "V" alone is reserved for the VAT series, and anything else must
    // sort from "A" to "Z" as text: "B" passes while "1" is refused.
    const QString suffix = mskSuffix->text();
    if (m_orFrom.isEmpty())
        m_validationMessage = QStringLiteral("OR From is left blank!");
    else if (m_orTo.isEmpty())
        m_validationMessage = QStringLiteral("OR To is left blank!");
    else if (!(ReadNumberBox(m_orTo) > ReadNumberBox(m_orFrom)))
        m_validationMessage = QStringLiteral("OR From is greater than OR To!");
    else if (suffix == QLatin1String("V"))
        m_validationMessage = QStringLiteral("You are trying to enter a reserved Suffix.");
    else if (!suffix.isEmpty() && (suffix < QLatin1String("A") || suffix > QLatin1String("Z")))
        m_validationMessage = QStringLiteral("Suffix must be a letter or blank.");
    // The range is fixed and shown nowhere: only a suffix failure has a box.
    if (!m_validationMessage.isEmpty() && !suffix.isEmpty())
        m_invalidBox = mskSuffix;
    return m_validationMessage.isEmpty();
}

// Looks the number up in the database in its full receipt form. The counter is padded to seven
// digits, so 123 is looked up as "OR0000123" followed by the suffix.
bool frmOptions::IsReceiptNumberFree(const QString &Number)
{
    QString counter = db::CounterText(ReadNumberBox(Number));
    // The sign is set aside during the padding so that the zeros come after it: -5 becomes
    // "-0000005".
    const bool negative = counter.startsWith(QLatin1Char('-'));
    if (negative)
        counter.remove(0, 1);
    counter = counter.rightJustified(7, QLatin1Char('0'));
    if (negative)
        counter.prepend(QLatin1Char('-'));
    // The suffix comes from the run-time state, not from the box, so a suffix just typed counts
    // only after proceed has stored it.
    const QString receipt = QStringLiteral("OR") + counter + State().ORSuffix;
    const db::ProcedureResult result = shell::CommonConnection().Execute(
            db::ProcedureCall(QStringLiteral("billing..sp_Cash_LoadReceipt")).Text(receipt));
    const db::Recordset rs = result.First();
    // Free means that the procedure gave no open result or no row.
    return !rs.IsOpen() || rs.Eof();
}

// The question about the shift comes before either button takes effect, so answering No also keeps
// the dialog open after Cancel.
void frmOptions::cmdOR_Click(int Index)
{
    if (ui::MsgBox(QStringLiteral("Please Double Check your Shifting Schedule. Are you sure it is "
                                  "correct?"),
                   ui::YesNo, QStringLiteral("SHIFT"))
        == ui::Answer::No)
        return;
    if (Index == 0) {
        m_unloadAll = true;
        done(QDialog::Rejected);
        return;
    }
    // When proceed returns false the dialog stays open with the typed values, so the cashier can
    // correct them and try again.
    if (proceed()) {
        // Set before done, so that the flag is already right for code that runs when the dialog
        // ends.
        m_unloadAll = false;
        done(QDialog::Accepted);
    }
}

// The refusal of a typed value: the message, then the focus in the box at fault, so the
// corrected typing lands there.
void frmOptions::refuse(const QString &message, QWidget *atFault)
{
    ui::MsgBox(message, ui::OKOnly | ui::Exclamation, InputErrorTitle);
    // Some failures belong to no box; the focus then stays where it is.
    if (atFault)
        atFault->setFocus(Qt::OtherFocusReason);
}

// Every next number must be given: an empty box would be stored as 0. The stored series
// takes the main and manual numbers as they are typed, so they must be plain numbers (a
// receipt prefix such as "OR" would not convert); the PR number is stored as typed.
bool frmOptions::numberBoxValid(QLineEdit *box, const QLabel *caption, bool digitsOnly)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const QString text = box->text().trimmed();
    // Surrounding blanks do not count. For a digits-only box "123" passes and "OR123" does not;
    // otherwise any text passes, such as "PR123". An empty box is refused in both cases.
    if (!text.isEmpty() && (!digitsOnly || digits.match(text).hasMatch()))
        return true;
    refuse(QStringLiteral("%1 must be a whole number (digits only).").arg(plainCaption(caption)),
           box);
    return false;
}

// Runs the checks first, while nothing has changed, then fills the run-time state and writes the
// database. It returns true only after the commit; each refusal has already shown its message or
// question.
bool frmOptions::proceed()
{
    RuntimeState &st = State();
    if (!InputsValid()) {
        refuse(m_validationMessage, m_invalidBox);
        return false;
    }
    // The index is used further down to read m_shiftCodes, so a missing choice has to be stopped
    // here.
    const int shift = cmbShift->currentIndex();
    if (shift < 0 || shift >= m_shiftCodes.size()) {
        ui::MsgBox(QStringLiteral("No shifts are set up. Please contact IT Department."),
                   ui::OKOnly | ui::Exclamation, InputErrorTitle);
        return false;
    }
    // In sequence mode the main number box shows "NEW" and the series is not stored.
    const bool storeSeries = st.ActivateCashierSeqORNumber != 1;
    // The tests stop at the first bad box, so the user sees one message at a time. In sequence
    // mode the main number is not checked, and the manual number only has to be filled in.
    if ((storeSeries && !numberBoxValid(mskORNumber, m_main.caption, true))
        || !numberBoxValid(mskPRNumber, m_pr.caption, false)
        || !numberBoxValid(mskManualORNumber, m_manual.caption, storeSeries))
        return false;
    // No is the default button, so a hasty Enter does not confirm the series. Any answer but Yes
    // goes back to the dialog without a change.
    if (st.ActivateCashierSeqORNumber == 0
        && ui::MsgBox(QStringLiteral("Are you sure this is the Correct Series ORNUMBER?"),
                      ui::YesNo | ui::DefaultButton2, QStringLiteral("ORSERIES"))
                != ui::Answer::Yes)
        return false;

    // A failed write leaves the run-time state and the database as they were.
    const RuntimeState before = st;
    db::Connection &connection = shell::CommonConnection();
    // Tells the handler below whether there is a transaction to undo, since an error can also come
    // before or from BeginTrans.
    bool began = false;
    try {
        // Lives only inside the try block, so it is gone before the handler shows its message.
        ui::Hourglass hourglass;
        st.ORFrom = ReadNumberBox(m_orFrom);
        st.ORTo = ReadNumberBox(m_orTo);
        st.ORSuffix = mskSuffix->text();
        st.ManualSuffix = mskManualSuffix->text();
        st.SuffixV = mskSuffixV->text().trimmed();
        st.SuffixMrv = mskSuffixMrv->text().trimmed();
        // Kept as a number as well, because the state takes it as text while the series statement
        // takes the number.
        const double nextORNumberV = ReadNumberBox(mskORNumberV->text());
        st.NextORNumber = db::PlainText(ReadNumberBox(mskORNumber->text()));
        st.NextORNumberV = db::PlainText(nextORNumberV);
        st.NextORNumberMrv = db::PlainText(ReadNumberBox(mskORNumberMrv->text()));
        // The PR box may hold its prefix: "PR120" is kept as 120 in the state, while the statement
        // below gets the text as typed.
        st.NextPRNumber = db::PlainText(ReadNumberBox(mskPRNumber->text(), QStringLiteral("PR")));
        st.NextDiagnosticNumber = db::PlainText(ReadNumberBox(MskDiagnosticNumber->text()));
        st.NextManualORNumber = db::PlainText(ReadNumberBox(mskManualORNumber->text()));
        st.CashierName = txtCashier->text();
        st.PrincipalOR = mskPrincipalOR->text();
        st.RemittanceDate = db::GeneralDateText(dtpRemittance->date());
        st.ReceiptType = ReceiptTypeFromIndex(cmbReceipt->currentIndex());
        st.Batch = optBatch1->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
        // The code and the name come from the same index, so they describe the same shift.
        st.Shift = m_shiftCodes[shift];
        st.ShiftName = cmbShift->itemText(shift);

        // From here on, the series update and the principal receipt succeed or fail together.
        connection.BeginTrans();
        began = true;
        // In sequence mode this step is skipped, but the state and the principal receipt are still
        // saved.
        if (storeSeries) {
            // Converts the whole text, unlike ReadNumberBox, which stops at the first foreign
            // character. The digits check above has already made sure that the two boxes read here
            // can be converted.
            auto wholeText = [](const QLineEdit *box) {
                const QString t = box->text().trimmed();
                return t.isEmpty() ? 0.0 : QLocale::c().toDouble(t);
            };
            // Puts "0" in place of an empty text, so that the statement gets a value for a box
            // left blank.
            auto textOrZero = [](const QLineEdit *box) {
                return box->text().isEmpty() ? QStringLiteral("0") : box->text();
            };
            connection.Execute(Module1::BuildUpdateReceiptSeriesSql(
                    st.ORFrom, st.ORTo, wholeText(mskORNumber), st.CurrentUser->EmployeeCode(),
                    mskSuffix->text(), textOrZero(mskPRNumber), textOrZero(MskDiagnosticNumber),
                    wholeText(mskManualORNumber), st.ManualSuffix, nextORNumberV, st.SuffixV,
                    st.Shift));
        }
        // Must come before SavePrincipalReceipt, which takes the report date from the state and
        // not from the picker.
        st.CutOffDate = db::GeneralDateText(dtpCutOff->date());
        SavePrincipalReceipt();
        connection.CommitTrans();
    } catch (const db::DbError &e) {
        // The transaction may already be over when the error arrives, so the connection is asked
        // as well. An error from the rollback is swallowed so that the message tells what first
        // went wrong.
        if (began && connection.InTransaction()) {
            try {
                connection.RollbackTrans();
            } catch (const db::DbError &) {
                // The first error is the one to report.
            }
        }
        // Puts back the whole copy taken before the first assignment, so no field keeps a value
        // that was not saved.
        State() = before;
        ui::MsgBox(CommandGuard::ErrorText(
                           QStringLiteral("The cashier settings could not be saved."), e),
                   ui::OKOnly | ui::Critical);
        return false;
    }
    return true;
}

// Updates the row of this principal receipt, or inserts it when there is none. The look-up and the
// write are separate statements and rely on the transaction that proceed has opened.
void frmOptions::SavePrincipalReceipt()
{
    const RuntimeState &st = State();
    db::Connection &connection = shell::CommonConnection();
    const QString principalOR = mskPrincipalOR->text();
    // When the state holds no readable date, the date of the picker is used instead, at midnight.
    const QVariant reportDate
            = db::ParseDateText(st.CutOffDate).value_or(QDateTime(dtpCutOff->date(), QTime(0, 0)));
    const QVariant remitDate = QDateTime(dtpRemittance->date(), QTime(0, 0));
    const QString userID = st.CurrentUser->EmployeeCode();
    db::Recordset rs = connection.Execute(
            QStringLiteral(
                    "select PrincipalOR from billing..tbCashPrincipalOR where PrincipalOR = ?"),
            {principalOR});
    const bool found = rs.IsOpen() && !rs.Eof();
    // The result is closed before the connection is used for the next statement.
    rs.Close();
    // The values fill the question marks in order. The update lists the number twice, first as the
    // new value and last as the key of the row to change.
    if (found)
        connection.Execute(
                QStringLiteral(
                        "update billing..tbCashPrincipalOR set PrincipalOR = ?, ReportDate = ?, "
                        "UserID = ?, RemitDate = ?, Shift = ? where PrincipalOR = ?"),
                {principalOR, reportDate, userID, remitDate, st.Shift, principalOR});
    else
        connection.Execute(
                QStringLiteral("insert into billing..tbCashPrincipalOR (PrincipalOR, "
                               "ReportDate, UserID, RemitDate, Shift) values (?, ?, ?, ?, ?)"),
                {principalOR, reportDate, userID, remitDate, st.Shift});
}

// Ignoring the event leaves the window open, so a close request from the window system cannot go
// past the shift question and the saving.
void frmOptions::closeEvent(QCloseEvent *event)
{
    // Only Proceed and Cancel close the dialog.
    event->ignore();
}
