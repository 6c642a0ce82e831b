#pragma once

// Change and click handlers that run whenever the value changes, whether the user or code
// changed it (setText, setCurrentIndex, setChecked, ...). Screens rely on this during
// their own load and resets, and guard such handlers with their own flags where the
// screen says so; nothing is suppressed here.
//
//   ui::OnClick(cboPaymentCode, [this] { cboPaymentCode_Click(); });
//   ui::OnChange(txtGrossAmount, [this] { txtGrossAmount_Change(); });

#include <functional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabWidget;

namespace ui {

using Handler = std::function<void()>;

// Text boxes (masked ones too): the text changed.
void OnChange(QLineEdit *field, Handler handler);
// Editable combo box: its text changed.
void OnChange(QComboBox *list, Handler handler);
// Date pickers: the date changed.
void OnChange(QDateTimeEdit *picker, Handler handler);

// Lists: the selected entry changed.
void OnClick(QComboBox *list, Handler handler);
void OnClick(QListWidget *list, Handler handler);
// Option button: it became the selected one of its group.
void OnClick(QRadioButton *option, Handler handler);
// Check box: it was ticked or cleared.
void OnClick(QCheckBox *check, Handler handler);
// Tab strip: another tab came to the front.
void OnClick(QTabWidget *tabs, Handler handler);
// Command button: pressed (by the user, by Enter or Escape where bound, or click()).
void OnClick(QAbstractButton *button, Handler handler);

} // namespace ui
