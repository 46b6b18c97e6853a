#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

namespace ui {

class ImageView;

// One row of the photo-library picker: a thumbnail, a name, a detail (a video's length) and a
// check mark while the row is selected. Emits tapped() when a touch ends on it without having
// become a scroll. Main thread only.
class PhotoPickerCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 64;

    explicit PhotoPickerCell(QWidget *parent = nullptr);

    void setThumbnail(const QImage &image);
    QImage thumbnail() const;
    void setTitle(const QString &title);
    QString title() const;
    void setDetail(const QString &detail);
    QString detail() const;
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ImageView *m_thumbnail = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_detail = nullptr;
    QLabel *m_check = nullptr;
    bool m_selected = false;
    bool m_pressed = false;
};

} // namespace ui
