#pragma once

#include <QTimer>
#include <QWidget>

// A short busy animation beside a command that may take a while: a search glass circling
// or a sheet falling into a bin. Hidden until played and again once stopped.
class ctlAnimation : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { Search, Delete };

    explicit ctlAnimation(Kind kind, QWidget *parent = nullptr);

    void Play();
    void Stop();
    bool IsPlaying() const { return m_timer.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    QTimer m_timer;
    int m_frame = 0;
};
