#pragma once

// A small four-function calculator with a one-value memory, square root, percent,
// reciprocal and sign change, clipboard copy and paste of the display, a choice of
// background pictures and a scrolling title. Its keys are XPButtons; the keyboard reaches
// it through Command1, a plain button behind the display that the keys hand the focus to.

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class XPButton;

class frmCalculator : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmCalculator(QWidget *parent = nullptr);

    // The file-open dialog of "Insert picture"; tests put their own in its place. It gets
    // the dialog's filter and returns the chosen file, or an empty text when cancelled.
    using OpenPictureDialog = std::function<QString(QWidget *parent, const QString &filter)>;
    static void SetOpenPictureDialog(OpenPictureDialog dialog);

    // The filter of the file-open dialog as Qt writes it.
    static QString PictureFilter();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    XPButton *AddKey(const char *name, const QString &caption, int left, int top, int width,
                     const QColor &colour, const QColor &hover, const QString &toolTip);
    void BuildMenus();

    // Calculation
    void EnterDigit(const QString &digit);
    void DecimalPoint();
    void Backspace();
    void Operator(const QString &sign);
    void Equals();
    void Percent();
    void SquareRoot();
    void Reciprocal();
    void ChangeSign();
    void ClearEntry();
    void ClearAll();
    void MemoryStore();
    void MemoryRecall();
    void MemoryClear();
    double DisplayNumber() const;
    bool ShowResult(double value);
    void SetIndicator(const QString &text, const QColor &colour);

    // Menus
    void mnuCopy_Click();
    void mnuPaste_Click();
    void mnuMemory_Click();
    void mnuInsertPicture_Click();
    void mnuDigitalLook_Click();
    void mnuDefaultLook_Click();
    bool LoadBackground(const QString &path);
    void SetDisplayColours(const QColor &background, const QColor &text);

    void Timer1_Timer();
    void FocusWindow();
    void FocusCommand1();
    void Warn(const QString &text);

    QLabel *Image1 = nullptr;
    QLineEdit *display = nullptr;
    QLineEdit *lbl_app = nullptr;
    QLineEdit *tmp = nullptr;
    QPushButton *Command1 = nullptr;
    QTimer *Timer1 = nullptr;
    XPButton *cmd_digits[10] = {};
    XPButton *XPButton1cmdzero = nullptr;
    XPButton *cmdmultiply = nullptr;
    XPButton *cmdreciprocal = nullptr;
    QAction *mnuStandard = nullptr;
    QAction *mnuMemory = nullptr;
    bool m_Centred = false;

    QString strOperator;
    double dblOperand1 = 0;
    double dblOperand2 = 0;
};
