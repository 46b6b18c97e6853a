#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace ui {

// One button of a navigation bar: a title, an image (drawn in the tint colour through its
// alpha, as bar icons are) or a custom view. Emits triggered() when tapped. Main thread only.
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum class Style { Plain, Bordered, Done };

    explicit BarButtonItem(
        const QString &title, Style style = Style::Plain, QObject *parent = nullptr);
    explicit BarButtonItem(
        const QImage &image, Style style = Style::Plain, QObject *parent = nullptr);
    // The item shows `view` and takes ownership of it; the view handles its own touches.
    explicit BarButtonItem(QWidget *view, QObject *parent = nullptr);
    ~BarButtonItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QImage image() const { return m_image; }
    Style style() const { return m_style; }
    QWidget *customView() const { return m_customView; }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // An invalid colour means the bar's tint.
    QColor tintColor() const { return m_tintColor; }
    void setTintColor(const QColor &color);

    // Taps the item from code.
    void trigger();

signals:
    void triggered();
    void changed();

private:
    QString m_title;
    QImage m_image;
    Style m_style = Style::Plain;
    QPointer<QWidget> m_customView;
    bool m_enabled = true;
    QColor m_tintColor;
};

} // namespace ui
