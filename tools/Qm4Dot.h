#pragma once

#include <QString>
#include <QWidget>

// A marker view: a dark rounded panel with a disc of a colour and a caption (type 2), a large
// caption (type 1), or a red disc or ring (type 0). The colour pickers use it as a loupe that
// shows the colour under the finger. Setters only store; the owner asks for a redraw. Main
// thread only.
class Qm4Dot : public QWidget {
    Q_OBJECT
public:
    explicit Qm4Dot(const QRect &frame, QWidget *parent = nullptr);

    void setColor_g_b_a(float r, float g, float b, float a);
    void setString(const QString &text) { str = text; }
    void setType(int type) { m_type = type; }
    void setSize(int size) { m_ss = size; }
    // The dark panel over the whole of `rect`.
    void drawRound(QPainter &painter, const QRectF &rect) const;

    QString str;

    int ss() const { return m_ss; }
    int type() const { return m_type; }
    QColor color() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_ss = 0;
    int m_type = 0;
    float m_r = 1;
    float m_g = 0;
    float m_b = 0;
    float m_a = 0;
};
