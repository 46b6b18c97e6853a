// The time observers of the player: reports of the play time on the main thread.

#include "platform/media/Player.h"

#include <algorithm>
#include <cmath>

namespace media {

int Player::addPeriodicTimeObserverForInterval(
    const core::MediaTime &interval, TimeObserver observer)
{
    const int token = m_nextToken++;
    // A zero or invalid interval would report on every tick; it gets the usual quarter second.
    const core::MediaTime every = interval.seconds() > 0 ? interval : core::MediaTime{1, 4};
    const auto slot = static_cast<long long>(std::floor(m_time.seconds() / every.seconds()));
    m_observers.push_back({token, every, std::move(observer), slot});
    return token;
}

void Player::removeTimeObserver(int token)
{
    std::erase_if(m_observers, [token](const Observer &o) { return o.token == token; });
}

void Player::notifyObservers(bool always)
{
    const core::MediaTime now = m_time;
    std::vector<int> tokens;
    for (const Observer &o : m_observers)
        tokens.push_back(o.token);
    // An observer may add or remove observers, or move the player; each is looked up afresh.
    for (int token : tokens) {
        auto it = std::find_if(m_observers.begin(), m_observers.end(),
            [token](const Observer &o) { return o.token == token; });
        if (it == m_observers.end())
            continue;
        const auto slot
            = static_cast<long long>(std::floor(now.seconds() / it->interval.seconds()));
        if (!always && slot == it->lastSlot)
            continue;
        it->lastSlot = slot;
        TimeObserver callback = it->callback;
        callback(now);
    }
}

} // namespace media
