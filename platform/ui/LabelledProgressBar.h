#pragma once

#include <QColor>
#include <QWidget>

namespace ui {

// A progress bar with a text drawn over it: the filled part grows from the left with the
// progress (0 to 1). Main thread only.
class LabelledProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit LabelledProgressBar(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    // Clamped to 0..1.
    void setProgress(double progress);
    double progress() const { return m_progress; }
    void setTrackColor(const QColor &color);
    void setFillColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    double m_progress = 0;
    QColor m_trackColor{Qt::white};
    QColor m_fillColor{Qt::darkGreen};
};

} // namespace ui
