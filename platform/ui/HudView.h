#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class QPushButton;

namespace ui {

// A progress HUD: a dark rounded box in the middle of its host that shows a spinner, a pie or
// a bar of progress, a success tick or a failure cross, with a label and a details label
// under it. While shown it covers its host and swallows touches. Main thread only.
class HudView : public QWidget {
    Q_OBJECT
public:
    enum class Mode {
        Indeterminate,
        Determinate,
        DeterminateHorizontalBar,
        Text,
        Success,
        Failure
    };

    explicit HudView(QWidget *parent = nullptr);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString labelText() const { return m_label; }
    void setLabelText(const QString &text);
    QString detailsLabelText() const { return m_details; }
    void setDetailsLabelText(const QString &text);
    // 0 to 1; values outside are clamped.
    float progress() const { return m_progress; }
    void setProgress(float progress);
    // Dims the host behind the box.
    void setDimBackground(bool dim);
    // When set, hiding also takes the HUD out of its host.
    bool removeFromSuperViewOnHide() const { return m_removeOnHide; }
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }

    // A button titled `title` under the label that runs `action` when tapped, for work the
    // user may stop; an empty action takes it away. Hiding the HUD takes it away too, so the
    // next use of the HUD does not offer to stop work it does not show.
    void setCancelAction(const QString &title, std::function<void()> action);
    QPushButton *cancelButton() const { return m_cancelButton; }

    void show(bool animated);
    void hide(bool animated);
    // Hides after the delay unless shown again before then.
    void hide(bool animated, double delaySeconds);
    bool isShown() const { return m_shown; }

signals:
    void hidden();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where the parts of the box go in the HUD's own coordinates.
    struct Boxes {
        QRect hud;
        QRect indicator;
        QRect title;
        QRect details;
        QRect button;
    };
    Boxes layoutBoxes() const;
    void placeCancelButton();
    void finishHiding();
    void updateSpinner();

    Mode m_mode = Mode::Indeterminate;
    QString m_label;
    QString m_details;
    float m_progress = 0;
    bool m_dim = false;
    bool m_removeOnHide = false;
    bool m_shown = false;
    bool m_hideAnimated = true;
    int m_spinnerStep = 0;
    QTimer m_spinner;
    QTimer m_hideTimer;
    QPushButton *m_cancelButton = nullptr;
    std::function<void()> m_cancelAction;
};

} // namespace ui
