/*
 * Shows a controller's view as a rounded white card on a full-screen widget over the key window's
 * top view, above a separate black cover that dims that view. The constructor builds both and
 * makes the dialog current. show() fades the cover in and pops the card; dismiss() clears the
 * current dialog and fades both out, after which the dialog deletes itself. The cover is the
 * host's child, so the destructor deletes it.
 */
#include "screens/vine/JKDialog.h"

#include "platform/core/ConsoleLog.h"
#include "platform/ui/Alpha.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Device.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ViewController.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

constexpr double kCoverAlpha = 0.5;
constexpr double kCoverFadeSeconds = 0.5;
constexpr double kHideSeconds = 0.4;
constexpr double kPopSeconds = 0.4;
constexpr int kCornerRadius = 5;

// A guarded pointer reads null once its dialog is deleted, so current() and dismiss() never get a
// freed dialog.
QPointer<JKDialog> g_current;

// The white card: rounded, clipping its content, which it keeps centred while it grows and
// shrinks during the pop-in.
class Card : public QWidget {
public:
    Card(QWidget *content, QWidget *parent)
        : QWidget(parent)
        , m_content(content)
    {
        // Reparenting hides a widget in Qt, so the content has to be shown again.
        content->setParent(this);
        content->show();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Recentring on every resize keeps the content at its own size while the card is smaller,
        // so the card crops it rather than squeezing it. For example, a 200 x 100 view in a 2 x 1
        // card sits at (-99, -49).
        if (m_content)
            m_content->move(
                (width() - m_content->width()) / 2, (height() - m_content->height()) / 2);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
        // The mask is rebuilt for each size, and it also clips the content.
        setMask(QRegion(outline.toFillPolygon().toPolygon()));
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
    }

private:
    QPointer<QWidget> m_content;
};

// A frame of `size` scaled about `centre`.
QRect scaledAbout(QPoint centre, QSize size, double scale)
{
    // A side never drops below 1 pixel: 260 x 110 at 0.01 gives 2 x 1.
    const QSize scaled(qMax(1, int(size.width() * scale)), qMax(1, int(size.height() * scale)));
    return QRect(centre - QPoint(scaled.width() / 2, scaled.height() / 2), scaled);
}

} // namespace

JKDialog::JKDialog(std::shared_ptr<ui::ViewController> controller)
    : QWidget(topView())
    , cc(std::move(controller))
{
    QWidget *host = parentWidget();
    setGeometry(screenBounds());
    hide();

    // The cover only dims; the dialog above it takes the touches.
    coverView = new QWidget(host);
    coverView->setAttribute(Qt::WA_TransparentForMouseEvents);
    coverView->setAutoFillBackground(true);
    QPalette black = coverView->palette();
    black.setColor(QPalette::Window, Qt::black);
    coverView->setPalette(black);
    // Without a host the cover still gets the screen bounds, but it has no parent and show()
    // leaves it hidden.
    coverView->setGeometry(host ? host->rect() : screenBounds());
    ui::setAlpha(coverView, 0);
    coverView->hide();

    QWidget *content = cc->view();
    alertView = new Card(content, this);
    alertView->setGeometry(
        QRect(QPoint(), content->size()).translated(rect().center() - content->rect().center()));

    g_current = this;
}

JKDialog::~JKDialog()
{
    // The controller keeps its view: a form may be posted again after its dialog went.
    if (cc && cc->isViewLoaded()) {
        // The view leaves the card before the card is deleted along with this widget, so the view
        // itself is not deleted.
        cc->view()->hide();
        cc->view()->setParent(nullptr);
    }
    cc.reset();
    // When the host has already deleted the cover, the guarded pointer is null and this delete
    // does nothing.
    delete coverView.data();
    core::consoleLog(QStringLiteral("dialog dealloc"));
}

JKDialog *JKDialog::current()
{
    return g_current;
}

QWidget *JKDialog::topView()
{
    ui::PhoneWindow *window = ui::PhoneWindow::keyWindow();
    if (!window)
        return nullptr;
    if (ui::ViewController *root = window->rootViewController(); root && root->isViewLoaded())
        return root->view();
    return window;
}

QRect JKDialog::screenBounds()
{
    const core::Size bounds = ui::Device::current().bounds;
    return QRect(0, 0, int(bounds.width), int(bounds.height));
}

void JKDialog::show()
{
    // Without a window to dim the card shows on its own.
    if (coverView->parentWidget()) {
        coverView->show();
        coverView->raise();
    }
    ui::Animation::animate(kCoverFadeSeconds, {ui::AnimationChange::alpha(coverView, kCoverAlpha)});
    QWidget::show();
    raise();

    // Pop-in: the card holds at 1 % until a fifth of the time, then swings through 110 % and
    // 90 % to its size.
    const QRect target = alertView->geometry();
    const QPoint centre = target.center();
    QPointer<QWidget> card = alertView;
    // The target frame is read before the card shrinks, so every step scales about the card's
    // final centre and size.
    alertView->setGeometry(scaledAbout(centre, target.size(), 0.01));
    auto step = [card, centre, size = target.size()](
                    double seconds, double scale, std::function<void(bool)> next) {
        if (!card)
            return;
        ui::Animation::animate(seconds,
            {ui::AnimationChange::frame(card, scaledAbout(centre, size, scale))}, std::move(next));
    };
    // With a 0.4 second pop, the steps last 0.08, 0.12, 0.1 and 0.1 seconds. Each step starts from
    // the previous step's completion, and the chain stops once the card is gone.
    step(kPopSeconds * 0.2, 0.01, [step](bool) {
        step(kPopSeconds * 0.3, 1.1, [step](bool) {
            step(kPopSeconds * 0.25, 0.9, [step](bool) { step(kPopSeconds * 0.25, 1.0, {}); });
        });
    });
}

void JKDialog::dismiss()
{
    JKDialog *dialog = g_current;
    // This is cleared before the fade, so the fading dialog is no longer current and a second
    // dismiss() finds nothing.
    g_current = nullptr;
    if (dialog)
        dialog->hideAnimated();
}

void JKDialog::hideAnimated()
{
    // The dialog may be deleted while the fade runs, so the completion checks the guard first.
    QPointer<JKDialog> self = this;
    ui::Animation::animate(kHideSeconds,
        {ui::AnimationChange::alpha(coverView, 0), ui::AnimationChange::alpha(alertView, 0)},
        [self](bool) {
            if (!self)
                return;
            self->coverView->hide();
            self->hide();
            // Deletion runs later from the event loop; the destructor then deletes the cover,
            // which was only hidden here.
            self->deleteLater();
        });
}

void JKDialog::mousePressEvent(QMouseEvent *event)
{
    // Touches outside the card stop here: nothing under the dialog reacts.
    event->accept();
}

#include "moc_JKDialog.cpp"
