#pragma once

#include <QWidget>

// The background picture window inside the main window.
class frmShow : public QWidget
{
    Q_OBJECT

public:
    explicit frmShow(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void place();
};
