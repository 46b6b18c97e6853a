#pragma once

#include <QLabel>

// A label whose text can be drawn turned by quarter turns clockwise, for panels that turn with
// the phone while the window stays upright. Main thread only.
class TurnedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TurnedLabel(const QString &text, QWidget *parent = nullptr);

    int quarterTurns() const { return m_quarterTurns; }
    void setQuarterTurns(int turns);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_quarterTurns = 0;
};
