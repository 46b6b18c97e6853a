/*
 * Draws a HUD over its whole host. layoutBoxes works out the dark box and the stacked indicator,
 * title, details and button from the mode and texts; paintEvent uses it and so does the placing of
 * the cancel button. show and hide fade the widget's alpha through Animation. hide clears the
 * cancel action and makes the widget invisible only when the fade ends, and only if show has not
 * run since; it can then detach the HUD and emits hidden. One timer steps the spinner while it is
 * shown in Indeterminate mode, and a single-shot timer runs delayed hides, which show cancels.
 */
#include "platform/ui/HudView.h"

#include "platform/ui/Alpha.h"
#include "platform/ui/Animation.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

namespace ui {

namespace {

// Length of the show and hide fades.
constexpr double kHudFadeSeconds = 0.3;
// Side of the square that holds the spinner, pie, tick or cross.
constexpr int kIndicatorSize = 37;
constexpr int kBarWidth = 120;
constexpr int kHudBarHeight = 10;
constexpr int kHudMargin = 20;
// Number of spinner spokes; m_spinnerStep cycles from 0 to 11.
constexpr int kSpinnerSteps = 12;

QFont labelFont(const QWidget *widget, int pixelSize, bool bold)
{
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

HudView::HudView(QWidget *parent)
    : QWidget(parent)
{
    // Starts invisible; show(bool) is what makes it visible.
    QWidget::setVisible(false);
    // 80 ms per step, about one turn per second over 12 steps.
    m_spinner.setInterval(80);
    connect(&m_spinner, &QTimer::timeout, this, [this] {
        m_spinnerStep = (m_spinnerStep + 1) % kSpinnerSteps;
        update();
    });
    m_hideTimer.setSingleShot(true);
    // A delayed hide uses the animation flag stored by hide(animated, delay).
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { hide(m_hideAnimated); });
}

void HudView::setMode(Mode mode)
{
    m_mode = mode;
    // The spinner runs only in Indeterminate mode, so a mode change may start or stop it.
    updateSpinner();
    // The box layout depends on mode, texts and button, so every such setter re-places the button.
    placeCancelButton();
    update();
}

void HudView::setLabelText(const QString &text)
{
    m_label = text;
    placeCancelButton();
    update();
}

void HudView::setDetailsLabelText(const QString &text)
{
    m_details = text;
    placeCancelButton();
    update();
}

void HudView::setProgress(float progress)
{
    // A progress of 1.5 is stored as 1.
    m_progress = std::clamp(progress, 0.0f, 1.0f);
    update();
}

void HudView::setDimBackground(bool dim)
{
    m_dim = dim;
    update();
}

void HudView::setCancelAction(const QString &title, std::function<void()> action)
{
    m_cancelAction = std::move(action);
    // The button is created once on the first non-empty action and reused afterwards.
    if (m_cancelAction && !m_cancelButton) {
        m_cancelButton = new QPushButton(this);
        connect(m_cancelButton, &QPushButton::clicked, this, [this] {
            // The action may hide the HUD, which drops it: run a copy.
            if (std::function<void()> action = m_cancelAction)
                action();
        });
    }
    if (m_cancelButton) {
        m_cancelButton->setText(title);
        // An empty action hides the button but keeps it for later use.
        m_cancelButton->setVisible(bool(m_cancelAction));
    }
    placeCancelButton();
    update();
}

void HudView::placeCancelButton()
{
    // A set action implies the button exists, since the setter creates it first.
    if (m_cancelAction)
        m_cancelButton->setGeometry(layoutBoxes().button);
}

void HudView::resizeEvent(QResizeEvent *)
{
    placeCancelButton();
}

void HudView::show(bool animated)
{
    m_hideTimer.stop();
    m_shown = true;
    // An animated show starts transparent and fades to 1; an unanimated one sets 1 and runs a
    // zero-length animation.
    setAlpha(this, animated ? 0 : 1);
    QWidget::setVisible(true);
    // Raised above the host's other children so the HUD covers them.
    raise();
    updateSpinner();
    Animation::animate(animated ? kHudFadeSeconds : 0, {AnimationChange::alpha(this, 1)});
}

void HudView::hide(bool animated)
{
    m_hideTimer.stop();
    // Hiding an already hidden HUD does nothing beyond cancelling a pending delayed hide.
    if (!m_shown)
        return;
    m_shown = false;
    // Every hide drops the cancel action and hides its button.
    setCancelAction({}, {});
    // The fade's completion may run after the HUD is destroyed; the QPointer turns that into a
    // no-op.
    QPointer<HudView> self = this;
    Animation::animate(
        animated ? kHudFadeSeconds : 0, {AnimationChange::alpha(this, 0)}, [self](bool) {
            // Shown again while it faded: stay.
            if (self && !self->m_shown)
                self->finishHiding();
        });
}

void HudView::hide(bool animated, double delaySeconds)
{
    // A zero or negative delay hides at once.
    if (delaySeconds <= 0) {
        hide(animated);
        return;
    }
    m_hideAnimated = animated;
    // Restarting the timer replaces any earlier delayed hide.
    m_hideTimer.start(int(delaySeconds * 1000));
}

void HudView::finishHiding()
{
    QWidget::setVisible(false);
    // Alpha goes back to 1 once invisible, so it is not left transparent after the fade to 0.
    setAlpha(this, 1);
    updateSpinner();
    // The HUD is only detached from its host here, not deleted.
    if (m_removeOnHide)
        setParent(nullptr);
    emit hidden();
}

void HudView::updateSpinner()
{
    // When animations are instant there is no spinning.
    const bool spin = m_shown && m_mode == Mode::Indeterminate && !Animation::isInstant();
    // An active timer is left alone, so repeated calls do not restart its interval.
    if (spin && !m_spinner.isActive())
        m_spinner.start();
    else if (!spin)
        m_spinner.stop();
}

// With the event left accepted, presses do not reach the parent.
void HudView::mousePressEvent(QMouseEvent *)
{
    // The HUD covers its host so that nothing under it is tapped while it works.
}

HudView::Boxes HudView::layoutBoxes() const
{
    // Text wraps within the width less two margins on each side; clamped at 0 for very narrow
    // hosts.
    const int maxText = std::max(0, width() - 4 * kHudMargin);
    const QRect titleBox = m_label.isEmpty()
        ? QRect()
        : QFontMetrics(labelFont(this, 16, true))
              .boundingRect(QRect(0, 0, maxText, 1000), Qt::TextWordWrap, m_label);
    const QRect detailsBox = m_details.isEmpty()
        ? QRect()
        : QFontMetrics(labelFont(this, 12, true))
              .boundingRect(QRect(0, 0, maxText, 1000), Qt::TextWordWrap, m_details);
    const QSize button = m_cancelAction ? m_cancelButton->sizeHint() : QSize();

    QSize indicator;
    switch (m_mode) {
    case Mode::Text:
        break;
    case Mode::DeterminateHorizontalBar:
        indicator = {kBarWidth, kHudBarHeight};
        break;
    default:
        indicator = {kIndicatorSize, kIndicatorSize};
    }
    // Width is the widest part. Height is the parts' heights with 8 between them: a Determinate
    // HUD with a 20-high title gives 37 + 8 + 20 = 65, then a box 105 high.
    int contentWidth
        = std::max({indicator.width(), titleBox.width(), detailsBox.width(), button.width()});
    int contentHeight = indicator.height();
    for (const QSize part : {titleBox.size(), detailsBox.size(), button}) {
        if (!part.isEmpty())
            contentHeight += (contentHeight > 0 ? 8 : 0) + part.height();
    }
    Boxes boxes;
    boxes.hud = QRect(0, 0, contentWidth + 2 * kHudMargin, contentHeight + 2 * kHudMargin);
    if (m_mode != Mode::Text)
        boxes.hud.setSize(boxes.hud.size().expandedTo(QSize(100, 100)));
    boxes.hud.moveCenter(rect().center());

    // The parts stand one under the other, centred, 8 points apart.
    const int cx = boxes.hud.center().x();
    // The stack of parts is centred vertically in the box.
    const int top = boxes.hud.center().y() - contentHeight / 2;
    int y = top;
    auto stack = [&](QSize size, int boxWidth) {
        if (size.isEmpty())
            return QRect();
        if (y > top)
            y += 8;
        const QRect box(cx - boxWidth / 2, y, boxWidth, size.height());
        y += size.height();
        return box;
    };
    boxes.indicator = stack(indicator, indicator.width());
    // The text boxes take the full wrap width, so centred text wraps just as it was measured.
    boxes.title = stack(titleBox.size(), maxText);
    boxes.details = stack(detailsBox.size(), maxText);
    boxes.button = stack(button, button.width());
    return boxes;
}

void HudView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_dim)
        painter.fillRect(rect(), QColor(0, 0, 0, 128));

    const Boxes boxes = layoutBoxes();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 204));
    painter.drawRoundedRect(boxes.hud, 10, 10);

    const QRect box = boxes.indicator;
    const QColor white(Qt::white);
    switch (m_mode) {
    case Mode::Indeterminate:
        for (int i = 0; i < kSpinnerSteps; ++i) {
            QColor spoke = white;
            // Spoke alpha is ((i - step) mod 12 + 1) / 12: at step 3, spoke 3 gets 1/12 and spoke
            // 2 gets 12/12, so brightness trails behind the moving step.
            spoke.setAlphaF(
                float(((i + kSpinnerSteps - m_spinnerStep) % kSpinnerSteps + 1)) / kSpinnerSteps);
            painter.save();
            painter.translate(box.center());
            painter.rotate(360.0 * i / kSpinnerSteps);
            painter.setBrush(spoke);
            // Each spoke is 3 wide and 10 long, starting at the indicator's outer edge, and is
            // rotated about the indicator's centre.
            painter.drawRoundedRect(QRectF(-1.5, -kIndicatorSize / 2.0, 3, 10), 1.5, 1.5);
            painter.restore();
        }
        break;
    case Mode::Determinate: {
        painter.setPen(QPen(white, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(white);
        // Qt measures angles in sixteenths of a degree, starting at 12 o'clock here; a negative
        // span sweeps clockwise, so progress 0.25 gives -1440, a quarter turn.
        painter.drawPie(box.adjusted(4, 4, -4, -4), 90 * 16, int(-m_progress * 360 * 16));
        break;
    }
    case Mode::DeterminateHorizontalBar:
        painter.setPen(QPen(white, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box, kHudBarHeight / 2.0, kHudBarHeight / 2.0);
        painter.setPen(Qt::NoPen);
        painter.setBrush(white);
        // The fill sits 2 points inside the outline, and its width scales with progress.
        painter.drawRoundedRect(
            QRectF(box.x() + 2, box.y() + 2, (box.width() - 4) * m_progress, box.height() - 4),
            (kHudBarHeight - 4) / 2.0, (kHudBarHeight - 4) / 2.0);
        break;
    case Mode::Success:
    case Mode::Failure: {
        painter.setPen(QPen(white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath mark;
        if (m_mode == Mode::Success) {
            mark.moveTo(box.left() + 4, box.center().y());
            mark.lineTo(box.left() + 14, box.bottom() - 6);
            mark.lineTo(box.right() - 3, box.top() + 6);
        } else {
            mark.moveTo(box.topLeft() + QPoint(7, 7));
            mark.lineTo(box.bottomRight() - QPoint(7, 7));
            mark.moveTo(box.topRight() + QPoint(-7, 7));
            mark.lineTo(box.bottomLeft() + QPoint(7, -7));
        }
        painter.drawPath(mark);
        break;
    }
    case Mode::Text:
        break;
    }
    painter.setPen(white);
    painter.setFont(labelFont(this, 16, true));
    // With no title the box is empty and nothing is drawn.
    painter.drawText(boxes.title, Qt::AlignHCenter | Qt::TextWordWrap, m_label);
    painter.setFont(labelFont(this, 12, true));
    painter.drawText(boxes.details, Qt::AlignHCenter | Qt::TextWordWrap, m_details);
}

} // namespace ui

#include "moc_HudView.cpp"
