#pragma once

#include <QByteArray>

#include <memory>

namespace gpu {

class Framebuffer;

// What a fused run keeps of its leading position-independent stages: the colour table they were
// baked into (64 x 4096 entries, 64 levels a channel; see FusedPass) and the record of the
// settings it was baked with. A table is worth making only once the settings hold still: while a still is being
// adjusted they change with every picture, and rendering the stages directly is cheaper.
// Processing thread only.
class BakedTable {
public:
    // The table for stages with the settings `record`: the one kept when it was baked with these
    // settings, otherwise null. `bake` makes it when the settings are those of the last call;
    // a bake that fails is not tried again until the settings change.
    template <typename Bake>
    std::shared_ptr<Framebuffer> tableFor(const QByteArray &record, Bake bake)
    {
        if (record != m_record) {
            m_record = record;
            m_table.reset();
            m_failed = false;
        } else if (!m_table && !m_failed) {
            m_table = bake();
            m_failed = !m_table;
        }
        return m_table;
    }

    // The table kept, or null.
    const std::shared_ptr<Framebuffer> &table() const { return m_table; }

private:
    QByteArray m_record;
    std::shared_ptr<Framebuffer> m_table;
    bool m_failed = false;
};

} // namespace gpu
