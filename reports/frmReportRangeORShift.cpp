/*
 * Asks for two ranges of OR numbers, VAT and non-VAT, with an encoder and a shift, and keeps the
 * answers as texts. Form_Load empties the four number boxes and restores the default options,
 * after which setUp may change them. View stores the texts just as typed and closes the dialog
 * without checking them. ValidateORRange is a separate step for the caller, and it works on the
 * stored texts and not on the boxes.
 */
#include "frmReportRangeORShift.h"

#include "platform/ui/Focus.h"
#include "platform/ui/Handlers.h"
#include "platform/ui/MsgBox.h"
#include "services/LoadShifts.h"
#include "shell/RuntimeState.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace criteria;

frmReportRangeORShift::frmReportRangeORShift()
    : EncoderShiftDialog(QStringLiteral("frmReportRangeORShift"), CloseBox::None,
                         Placement::CentredOnOwner)
{
    setWindowTitle(QStringLiteral(" "));
    QGroupBox *range
            = Frame(QStringLiteral("fraORRange"), QStringLiteral("OR Number Range"), this, true);
    // Gives the four boxes the same parent, focus colour and Enter key handling. The range pointer
    // is captured by value, and the name is copied into the object name.
    auto box = [range](const char *name) {
        auto *field = new QLineEdit(range);
        field->setObjectName(QLatin1String(name));
        ui::UseFocusColor(field);
        EnterAsTab(field);
        return field;
    };
    // The order of creation is also the tab order: VAT start, VAT end, non-VAT start, non-VAT end.
    // Enter acts as Tab and so follows it too.
    txtStartORVat = box("txtStartORVat");
    txtEndORVat = box("txtEndORVat");
    txtStartORNonVat = box("txtStartORNonVat");
    txtEndORNonVat = box("txtEndORNonVat");
    auto *rangeGrid = new QGridLayout(range);
    rangeGrid->addWidget(Caption(QStringLiteral("(VAT) Start:"), range), 0, 0);
    rangeGrid->addWidget(txtStartORVat, 0, 1);
    rangeGrid->addWidget(Caption(QStringLiteral("End:"), range), 0, 2);
    rangeGrid->addWidget(txtEndORVat, 0, 3);
    rangeGrid->addWidget(Caption(QStringLiteral("(Non-VAT) Start:"), range), 1, 0);
    rangeGrid->addWidget(txtStartORNonVat, 1, 1);
    rangeGrid->addWidget(Caption(QStringLiteral("End:"), range), 1, 2);
    rangeGrid->addWidget(txtEndORNonVat, 1, 3);

    Encoder = BuildEncoderPart(this, false);
    ShiftFrame = BuildShiftPart(this);
    cmdView = Button(QStringLiteral("cmdView"), QStringLiteral("&View"), this);
    cmdCancel = Button(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), this);
    auto *grid = new QGridLayout(this);
    grid->addWidget(range, 0, 0, 1, 2);
    grid->addWidget(Encoder.Frame, 1, 0);
    grid->addWidget(ShiftFrame.Frame, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdView);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    EnableIdForPerEncoder(Encoder);
    bindButtons(cmdView, cmdCancel, [this] { cmdView_Click(); });
    m_firstFocus = txtStartORVat;
}

int frmReportRangeORShift::Show(QWidget *owner,
                                const std::function<void(frmReportRangeORShift &)> &setUp)
{
    return showFor(owner, [&] {
        if (setUp)
            setUp(*this);
    });
}

void frmReportRangeORShift::Form_Load()
{
    for (QLineEdit *field : {txtStartORVat, txtEndORVat, txtStartORNonVat, txtEndORNonVat})
        field->clear();
    optReportOption[1]->setChecked(true);
    optShift[0]->setChecked(true);
    // Matches option 1 chosen above, even when it was already checked and no signal comes from it.
    txtCollectorID->setEnabled(true);
    LoadCollector(Encoder);
    LoadShifts(cmbShift, ShiftCodes, ShiftListKind::OvernightHalves);
    if (cmbShift->count() > 0)
        cmbShift->setCurrentIndex(0);
    cmbShift->setEnabled(optShift[1]->isChecked());
}

void frmReportRangeORShift::cmdView_Click()
{
    const bool specific = optShift[1]->isChecked();
    // Nothing is trimmed or turned into a number, so leading zeros and blanks are kept: "000120"
    // stays "000120".
    m_startVat = txtStartORVat->text();
    m_endVat = txtEndORVat->text();
    m_startNonVat = txtStartORNonVat->text();
    m_endNonVat = txtEndORNonVat->text();
    m_selectedCollector = criteria::SelectedCollector(Encoder);
    m_shift = ChosenShiftCode(cmbShift, ShiftCodes, specific);
    m_shiftName = ChosenShiftName(cmbShift, specific);
    done(QDialog::Accepted);
}

// Clears the four numbers and the collector, so that values of an earlier View can't pass for new
// ones. The shift code and name are left as they were and mean nothing after a cancel.
void frmReportRangeORShift::cancelResults()
{
    m_startVat.clear();
    m_endVat.clear();
    m_startNonVat.clear();
    m_endNonVat.clear();
    m_selectedCollector.clear();
}

// Call it after a showing that ended with Accepted. Before the first View, or once cancelResults
// has run, the stored texts are empty and the message about blank ranges appears.
bool frmReportRangeORShift::ValidateORRange()
{
    const QString title = QStringLiteral("Warning");
    if (m_startVat.isEmpty() || m_endVat.isEmpty() || m_startNonVat.isEmpty()
        || m_endNonVat.isEmpty())
        ui::MsgBox(QStringLiteral("OR Start and End range should not be blank."),
                   ui::OKOnly | ui::Critical, title);
    // Character by character, as texts.
    if (m_startVat.compare(m_endVat) > 0)
        ui::MsgBox(QStringLiteral("OR Start Vat should be lower than OR End Vat "),
                   ui::OKOnly | ui::Critical, title);
    if (m_startNonVat.compare(m_endNonVat) > 0)
        ui::MsgBox(QStringLiteral("OR Start Non-Vat should be lower than OR End Non-Vat "),
                   ui::OKOnly | ui::Critical, title);
    return true;
}
