#pragma once

#include <QLabel>

namespace ui {

// A label that ends a text it cannot show whole in an ellipsis, as the platform's labels do:
// one line cut at its right end, or, when it wraps words, as many whole lines as its height
// holds with the last one cut. text() is what it shows; fullText() what it was given. Set the
// text through the label's own setText. Main thread only.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString fullText() const { return m_fullText; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();
    QString wrappedToFit(const QFontMetricsF &metrics, const QRectF &room) const;

    QString m_fullText;
};

} // namespace ui
