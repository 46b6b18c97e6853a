#include "platform/ui/Label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

namespace ui {

Label::Label(QWidget *parent)
    : QLabel(parent)
{
}

void Label::setText(const QString &text)
{
    m_fullText = text;
    fit();
}

void Label::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fit();
}

void Label::fit()
{
    // A style sheet sets the font only once the label is polished.
    ensurePolished();
    const QFontMetricsF metrics(font());
    const QRectF room = contentsRect();
    const QString shown = wordWrap() ? wrappedToFit(metrics, room)
                                     : metrics.elidedText(m_fullText, Qt::ElideRight, room.width());
    if (shown != QLabel::text())
        QLabel::setText(shown);
}

QString Label::wrappedToFit(const QFontMetricsF &metrics, const QRectF &room) const
{
    QTextLayout layout(m_fullText, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const int shownLines = std::max(1, int(room.height() / metrics.lineSpacing()));
    QStringList lines;
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        const bool more = line.textStart() + line.textLength() < m_fullText.size();
        if (int(lines.size()) == shownLines - 1 && more) {
            // The last line that shows takes the rest of the text, cut to its width.
            lines << metrics.elidedText(
                m_fullText.mid(line.textStart()).simplified(), Qt::ElideRight, room.width());
            cut = true;
            break;
        }
        lines << m_fullText.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Cut, the lines are broken where the layout broke them, so the label wraps them no
    // differently.
    return cut ? lines.join(QLatin1Char('\n')) : m_fullText;
}

} // namespace ui

#include "moc_Label.cpp"
