#pragma once

#include "tools/ColorToolFrame.h"
#include "tools/SliderDelegate.h"

#include <vector>

// A colour tool whose pages are labelled sliders, each opening at one float field of the
// working record. The tool routes each page's report to the record. Main thread only.
class SliderColorTool : public ColorToolFrame, public SliderDelegate {
    Q_OBJECT
public:
    using Field = float ColorParam::*;

    // `titleKey` is the string-table key of the title; one page per field, titled by `titles`,
    // its slider running from `minimum` to 1.
    SliderColorTool(ToolEditor *editor, const QString &titleKey, const QStringList &titles,
        std::vector<Field> fields, float minimum = -1);

    QString toolname() const override;

protected:
    QStringList pageTitles() const override { return m_titles; }
    QWidget *makePage(int index, const QRect &frame, const ColorParam &copy) override;

private:
    QString m_titleKey;
    QStringList m_titles;
    std::vector<Field> m_fields;
    float m_minimum = -1;
};
