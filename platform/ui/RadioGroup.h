#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

namespace ui {

class RadioButton;

// Radio buttons of which at most one is checked. A tap on an unchecked button checks it,
// unchecks the others and reports its tag with selected(); checking from code reports
// nothing. Main thread only.
class RadioGroup : public QObject {
    Q_OBJECT
public:
    explicit RadioGroup(QObject *parent = nullptr);

    void addButton(RadioButton *button);
    QList<RadioButton *> buttons() const;
    // The tag of the checked button, or -1 when none is.
    int checkedTag() const;
    void setCheckedTag(int tag);

signals:
    void selected(int tag);

private:
    void check(RadioButton *button);

    QList<QPointer<RadioButton>> m_buttons;
};

} // namespace ui
