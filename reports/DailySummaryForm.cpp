/*
 * Builds the common daily summary dialog and carries the number and report helpers its derived
 * dialogs use. A derived constructor adds its amount rows with addAmount after this constructor
 * has made the frames. Show goes to the derived cmdShow_Click, which can check boxes with
 * warnIfBlank, read amounts with LeadingNumber and pass named values to ShowNamedReport. The
 * cut-off date and the signed-in user are read from the run-time state once, at construction, so a
 * later change there does not reach an existing dialog.
 */
#include "DailySummaryForm.h"

#include "CriteriaDialog.h"
#include "platform/login/clsCurrentUser.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/Keys.h"
#include "platform/ui/MsgBox.h"
#include "services/ReportRunner.h"
#include "services/frmReport.h"
#include "shell/RuntimeState.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

DailySummaryForm::DailySummaryForm(QWidget *parent, const QString &objectName, bool controlBox)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Daily Summary"));
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    setWindowFlags(flags);

    auto *strip = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto *button = criteria::Button(QStringLiteral("cmdReport(%1)").arg(i),
                                        i == 0 ? QStringLiteral("&Show") : QStringLiteral("E&xit"),
                                        this);
        strip->addWidget(button);
        cmdReport << button;
    }
    strip->addStretch();

    fraReportDate = criteria::Frame(QStringLiteral("fraReportDate"), QStringLiteral("Report Date"),
                                    this, false);
    m_dateBody = new QVBoxLayout(fraReportDate);
    dtReportDate = criteria::DatePicker(QStringLiteral("dtReportDate"), fraReportDate,
                                        QStringLiteral("MM/dd/yyyy"));
    dtReportDate->setDate(criteria::StateDate(State().CutOffDate));
    m_dateBody->addWidget(dtReportDate);

    fraEncoder
            = criteria::Frame(QStringLiteral("fraEncoder"), QStringLiteral("Encoder"), this, false);
    txtEncoder = new QLineEdit(fraEncoder);
    txtEncoder->setObjectName(QStringLiteral("txtEncoder"));
    txtEncoder->setReadOnly(true);
    txtEncoder->setFocusPolicy(Qt::NoFocus);
    // With nobody signed in the box stays blank.
    if (State().CurrentUser)
        txtEncoder->setText(State().CurrentUser->EmployeeName());
    (new QVBoxLayout(fraEncoder))->addWidget(txtEncoder);

    auto *right = new QVBoxLayout;
    right->addWidget(fraReportDate);
    right->addWidget(fraEncoder);
    auto *all = new QHBoxLayout(this);
    all->addLayout(strip);
    all->addLayout(right);

    ui::SetUpForm(this);
    ui::SetCancelButton(this, cmdReport[1]);
    connect(cmdReport[0], &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdReport[1], &QPushButton::clicked, this, &QDialog::close);
}

// The caption takes its number from the size of lblBalance before it is appended, so the first is
// "lblBalance(0)". Rows appear in the order of the calls.
QLineEdit *DailySummaryForm::addAmount(const QString &name, const QString &label)
{
    auto *caption = new QLabel(label, fraReportDate);
    caption->setObjectName(QStringLiteral("lblBalance(%1)").arg(lblBalance.size()));
    lblBalance << caption;
    auto *box = new QLineEdit(AmountText(0), fraReportDate);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    // Selecting waits until the current event is done, because the mouse press that brings the
    // focus would otherwise set the cursor and undo the selection.
    ui::OnGotFocus(box, [box] { QTimer::singleShot(0, box, &QLineEdit::selectAll); });
    // Shown as "#,##0.00" once left; a text that is no number stays as typed.
    connect(box, &QLineEdit::editingFinished, box, [box] {
        // Grouping commas are taken out before parsing, so "1,234.5" is read as 1234.5 and shown
        // as "1,234.50". An emptied box fails to parse and stays empty, which lets warnIfBlank
        // notice it.
        const QString text = box->text().trimmed();
        bool ok = false;
        const double value = QLocale::c().toDouble(QString(text).remove(QLatin1Char(',')), &ok);
        if (ok)
            box->setText(AmountText(value));
    });
    auto *row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(box);
    m_dateBody->addLayout(row);
    return box;
}

bool DailySummaryForm::warnIfBlank(const QLineEdit *box, const QString &message)
{
    if (!box->text().trimmed().isEmpty())
        return false;
    ui::MsgBox(message, ui::Exclamation, windowTitle());
    return true;
}

QString DailySummaryForm::reportDate() const
{
    return criteria::DateText(dtReportDate);
}

// Centring waits for the showing, when the layout has given the dialog its size. Without a parent
// the position is left to the window system.
void DailySummaryForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget()) {
        const QRect owner = parentWidget()->window()->geometry();
        move(owner.center() - rect().center());
    }
}

// The locale is fixed to English so that the separators do not follow the machine's settings;
// LeadingNumber relies on a comma for grouping and a point for decimals.
QString DailySummaryForm::AmountText(double value)
{
    QLocale english(QLocale::English);
    return english.toString(value, 'f', 2);
}

// Collects the characters of the number and converts them at the end. For " -1,234.50 net" it
// gathers "-1234.50", skipping the comma and the blank, and stops at "n". A second point stops it
// too, so "1.5.3" gives 1.5.
double DailySummaryForm::LeadingNumber(const QString &text)
{
    QString digits;
    int i = 0;
    const QString t = text;
    auto skipBlanks = [&] {
        while (i < t.size() && t[i].isSpace())
            ++i;
    };
    skipBlanks();
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        digits += t[i++];
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit())
            digits += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
        } else if (c == QLatin1Char(',') || c.isSpace())
            continue; // digit grouping and blanks do not end the number
        else
            break;
    }
    bool ok = false;
    // A lone sign or point passes the loop but does not convert, and counts as 0.
    const double value = digits.toDouble(&ok);
    return ok ? value : 0;
}

// Parameter names are raised to capitals but the keys are compared as they are, so a key with a
// small letter finds no parameter. A value without a matching parameter is passed over.
void DailySummaryForm::SetNamedParameters(report::Report &rpt,
                                          const QMap<QString, QVariant> &values)
{
    for (report::ParameterField *field : rpt.ParameterFields()) {
        const auto it = values.constFind(field->Name().toUpper());
        if (it != values.constEnd())
            field->AddCurrentValue(*it);
    }
}

void DailySummaryForm::ShowNamedReport(const QString &fileName,
                                       const QMap<QString, QVariant> &values,
                                       const QString &reportDate)
{
    // Declared outside the block so that the report outlives the hourglass, which ends with the
    // block, before the modal window opens.
    std::shared_ptr<report::Report> rpt;
    {
        ui::Hourglass hourglass;
        rpt = report::Report::Open(State().ReportPath + QLatin1Char('\\') + fileName);
        for (report::ReportTable *table : rpt->Tables())
            ReportRunner::SetReportTableLogOn(*table);
        SetNamedParameters(*rpt, values);
    }
    // The viewer window is a shared instance, so its report source and its caption are both
    // replaced for this showing.
    frmReport *window = frmReport::Instance();
    window->crvReport()->SetReportSource(rpt);
    window->crvReport()->ViewReport();
    window->setWindowTitle(QStringLiteral("Cashier's Report (") + reportDate + QLatin1Char(')'));
    ui::ShowModal(window);
}
