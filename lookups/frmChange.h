#pragma once

#include "platform/db/Currency.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The change to hand back, in very large figures. The save also borrows the window for its
// printer prompt, setting both captions after the window has loaded.
class frmChange : public QDialog
{
    Q_OBJECT

public:
    explicit frmChange(QWidget *parent = nullptr);

    // Process-wide: kept while the window is closed, until set again.
    static db::Currency curChange();
    static void SetCurChange(db::Currency value);

    QLabel *Label1 = nullptr;
    QLabel *lblChange = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
