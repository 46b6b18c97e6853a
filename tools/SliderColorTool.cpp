/*
 * A generic slider tool. Each page index selects a float member of ColorParam. makePage opens a
 * SlidePanel at that member's value in the working copy and tags the page with the index.
 */
#include "tools/SliderColorTool.h"

#include "platform/core/StringTable.h"
#include "tools/SlidePanel.h"

SliderColorTool::SliderColorTool(ToolEditor *editor, const QString &titleKey,
    const QStringList &titles, std::vector<Field> fields, float minimum)
    : ColorToolFrame(editor)
    , m_titleKey(titleKey)
    , m_titles(titles)
    , m_fields(std::move(fields))
    , m_minimum(minimum)
{
}

QString SliderColorTool::toolname() const
{
    return core::localizedString(m_titleKey);
}

QWidget *SliderColorTool::makePage(int index, const QRect &frame, const ColorParam &copy)
{
    // An index with no field gets no page.
    if (index < 0 || size_t(index) >= m_fields.size())
        return nullptr;
    // The page's tag is the field index, and this tool is the page's SliderDelegate.
    return SlidePanel::page(panel1, frame, index, this, m_minimum, copy.*m_fields[size_t(index)]);
}

#include "moc_SliderColorTool.cpp"
