#pragma once

// Hears the two mix volumes of the mix pop-over change: the voice (1) and the music (2).
class VolChange {
public:
    virtual ~VolChange() = default;
    virtual void ss1change(float volume) = 0;
    virtual void ss2change(float volume) = 0;
};
