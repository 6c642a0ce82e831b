#pragma once

// What the report criteria dialogs share. Each dialog exists once for the run (its
// Instance()); each showing loads its controls afresh, then runs the opener's set-up,
// which therefore lasts for that showing only; View and Cancel close it, and its results
// stay readable until the next View or Cancel.

#include <QDialog>
#include <QStringList>
#include <functional>

class clsRevenue;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CriteriaDialog : public QDialog
{
    Q_OBJECT

public:
    enum class CloseBox {
        None, // the user leaves only through View or Cancel
        ActsAsCancel,
    };
    enum class Placement { CentredOnOwner, CentredOnScreen };

protected:
    CriteriaDialog(const QString &objectName, CloseBox closeBox, Placement placement);

    // Loads, runs setUp, shows modally; returns once View or Cancel has closed it.
    int showFor(QWidget *owner, const std::function<void()> &setUp);

    // The loading: every control back to its layout's state and default, then the dialog's
    // loading steps. Runs before each showing.
    virtual void Form_Load() = 0;
    // What Cancel does to the results (the dialog closes afterwards).
    virtual void cancelResults() = 0;

    // cmdCancel's action, also taken by the close box where it has one.
    void cmdCancel_Click();
    // View runs `view`; Cancel, which validates nothing on the way, cancels.
    void bindButtons(QPushButton *cmdView, QPushButton *cmdCancel, std::function<void()> view);

    void closeEvent(QCloseEvent *event) override;

    // The first control of the Tab order gets the focus on each showing.
    QWidget *m_firstFocus = nullptr;

private:
    CloseBox m_closeBox;
    Placement m_placement;
    QWidget *m_owner = nullptr;
};

// The one instance of a dialog class, made on first use and kept for the run.
template<class Dialog> Dialog &CriteriaInstance()
{
    static Dialog *instance = new Dialog;
    return *instance;
}

namespace criteria {

// "MM/dd/yyyy" of a picker's date.
QString DateText(const QDateEdit *picker);
// The picker's month as "MM", "/01/", the year as "yyyy".
QString FirstOfMonthText(const QDateEdit *picker);
// The date of a run-time date text (ServerDate, CutOffDate); today when it is no date.
QDate StateDate(const QString &text);

QLabel *Caption(const QString &text, QWidget *parent, bool red = false, bool bold = false);
QDateEdit *DatePicker(const QString &name, QWidget *parent, const QString &format);
QRadioButton *Option(const QString &array, int index, const QString &text, QWidget *parent);
QGroupBox *Frame(const QString &name, const QString &title, QWidget *parent, bool redTitle);
QPushButton *Button(const QString &name, const QString &text, QWidget *parent);
void SetTextColor(QWidget *control, quint32 colour);

// Enter in the control moves on as Tab does.
void EnterAsTab(QWidget *control);

// The doctor box's check on leaving it: an empty box empties the name; a code on file
// becomes the doctor's code and name; false (the box keeps the focus) when it is not.
bool ValidateDoctorBox(clsRevenue &revenue, QLineEdit *code, QLineEdit *name);

// The encoder part: "Report Options" with the options ("All Encoders", "Per Encoder",
// and "Per Shift" when asked), the ID box with the collector check and the locked name box.
struct EncoderPart
{
    QGroupBox *Frame = nullptr;
    QList<QRadioButton *> optReportOption;
    QLineEdit *txtCollectorID = nullptr;
    QLineEdit *txtCollectorName = nullptr;
};
EncoderPart BuildEncoderPart(QWidget *parent, bool withPerShift);
// The logged-in user's code into the ID box, then the cashier's name.
void LoadCollector(const EncoderPart &part);
// "" unless "Per Encoder" (index 1) is chosen; else the ID without surrounding blanks.
QString SelectedCollector(const EncoderPart &part);

// The shift part: "Shift" with "All Shifts" and "Specific Shift" and the list.
struct ShiftPart
{
    QGroupBox *Frame = nullptr;
    QList<QRadioButton *> optShift;
    QComboBox *cmbShift = nullptr;
};
ShiftPart BuildShiftPart(QWidget *parent);

// Clicking an encoder option enables the ID box exactly for "Per Encoder"; while `hold`
// says so, clicks made by the loading leave it as it is.
void EnableIdForPerEncoder(const EncoderPart &part, const bool *hold = nullptr);

// The code and text of the chosen entry when `chosen`, else "" and "".
QString ChosenShiftCode(const QComboBox *cmbShift, const QStringList &ShiftCodes, bool chosen);
QString ChosenShiftName(const QComboBox *cmbShift, bool chosen);

} // namespace criteria

// A criteria dialog with the encoder frame, the shift frame and View and Cancel.
class EncoderShiftDialog : public CriteriaDialog
{
    Q_OBJECT

public:
    criteria::EncoderPart Encoder;
    QList<QRadioButton *> &optReportOption = Encoder.optReportOption;
    QLineEdit *&txtCollectorID = Encoder.txtCollectorID;
    QLineEdit *&txtCollectorName = Encoder.txtCollectorName;
    criteria::ShiftPart ShiftFrame;
    QList<QRadioButton *> &optShift = ShiftFrame.optShift;
    QComboBox *&cmbShift = ShiftFrame.cmbShift;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    using CriteriaDialog::CriteriaDialog;

    // The dialog takes the size of its visible body; the shift frame, built here, lies
    // below it, out of sight.
    void PlaceShiftFrameBelow(QWidget *body);

    QStringList ShiftCodes;
};
