#pragma once

#include <QWidget>

// The splash window: borderless, not in the task bar, centred, one picture in a thin frame.
class frmSplash : public QWidget
{
    Q_OBJECT

public:
    explicit frmSplash(QWidget *parent = nullptr);
};
