#pragma once

// A push button that paints itself, layer over layer, into a persistent image: a light
// shaded face, a dark blue frame with softened corners, an orange ring while the pointer
// is over it, a blue ring while it has the focus, a darker face while it is held down and
// a flat grey look when disabled. The four corner pixels lie outside the widget's mask.
//
// Painting is done pixel by pixel without antialiasing, so the look is the same on every
// platform. A line from (a, y) to (b, y) paints x = a to b - 1: the end point is never
// painted.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QTimer;

class XPButton : public QWidget
{
    Q_OBJECT

public:
    explicit XPButton(QWidget *parent = nullptr);

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool value);
    QFont Font() const { return font(); }
    void SetFont(const QFont &value);
    QString Caption() const { return m_Caption; }
    void SetCaption(const QString &value);
    QColor ForeColor() const { return m_ForeColor; }
    void SetForeColor(const QColor &value);
    QColor ForeHover() const { return m_ForeHover; }
    void SetForeHover(const QColor &value);

    // Stored properties, keyed "Enabled", "Font", "Caption", "ForeColor", "ForeHover".
    // The container's values (the parent's font and text colour, the object name as the
    // display name) are the defaults; values equal to them are not written.
    void InitProperties();
    void ReadProperties(const QVariantMap &bag);
    void WriteProperties(QVariantMap &bag) const;

    // The persistent image the layers paint into, one pixel per device pixel.
    const QImage &Image() const { return m_Image; }
    // The access key of the caption in lower case (pressed with Alt), empty when none.
    QString AccessKeys() const { return m_AccessKeys; }
    static QString AccessKeyOf(const QString &caption);

signals:
    // In the order a host expects them; Button 1 left, 2 right, 4 middle; Shift 1 Shift,
    // 2 Ctrl, 4 Alt; X and Y in pixels. Handlers may change the arguments: the Button a
    // MouseDown handler leaves is the one the button goes on with.
    void Click();
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void KeyPress(qint16 &KeyAscii);
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void MouseOver();
    void MouseOut();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    enum Request { Normal = 0, Pressed = 1 };

    void Geometry();
    void Redraw(int request);
    void DrawFace();
    void DrawPressedFace();
    void DrawHoverRing();
    void DrawFocusRing();
    void DrawFrame();
    void DrawDisabledFace();
    void DrawCaption();
    void ApplyRegion();
    void SetAccessKeys();

    void ClearSurface();
    void Line(int x1, int y1, int x2, int y2, QRgb colour, int width = 1);
    void Point(int x, int y, QRgb colour);
    void FillRect(QRgb colour);
    void FrameRect(QRgb colour);

    bool IsMouseOver() const;
    void PointerMove(qint16 button, qint16 shift, float x, float y);
    void HoverTimerTick();
    void PressHandling(qint16 button, qint16 shift, float x, float y);
    void ClickHandling();
    void SendTab(bool forward);

    // Client edges: R the last pixel column, B one row past the last pixel row.
    int L = 0;
    int T = 0;
    int R = -1;
    int B = 0;
    int W = 0;
    int H = 0;

    bool blnHovering = false;
    qint16 intMoveLatch = 0;
    bool blnHasFocus = false;
    qint16 intPressedButton = 0;
    qint16 intDownKey = 0;
    bool m_LeftDown = false;
    bool m_ReleaseEndsDoubleClick = false;

    bool m_Enabled = true;
    QString m_Caption;
    QColor m_ForeColor;
    QColor m_ForeHover;
    QString m_AccessKeys;
    int m_ShortcutId = 0;

    QImage m_Image;
    QTimer *HoverTimer = nullptr;
};
