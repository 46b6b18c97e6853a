#pragma once

#include <QObject>
#include <QPointer>

// A delegate the holder does not own. When the delegate is also a QObject it is dropped as
// soon as that object is destroyed, so a view that outlives its owner (a panel still sliding
// out after its tool is gone) reports to nobody instead of to freed memory.
template <typename Delegate> class DelegatePointer {
public:
    DelegatePointer &operator=(Delegate *delegate)
    {
        m_delegate = delegate;
        m_guard = dynamic_cast<QObject *>(delegate);
        m_guarded = m_guard != nullptr;
        return *this;
    }

    Delegate *get() const { return !m_guarded || m_guard ? m_delegate : nullptr; }

private:
    Delegate *m_delegate = nullptr;
    QPointer<QObject> m_guard;
    bool m_guarded = false;
};
