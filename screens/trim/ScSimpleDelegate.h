#pragma once

// What the trim bar reports to its owner when a drag ends. Main thread.
class ScSimpleDelegate {
public:
    virtual ~ScSimpleDelegate() = default;
    // A handle was let go: `which` is 1 for the start (time = the new start), 2 for the play
    // position and 3 for the end.
    virtual void ontm_ind(float time, int which) = 0;
    // The band over the range was let go with the new start and end.
    virtual void ontm2_tm2(float start, float end) = 0;
};
