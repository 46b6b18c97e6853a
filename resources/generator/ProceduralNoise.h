#pragma once

#include <cstdint>

// Deterministic pseudo-random values for the generated pictures: the same seed gives the same
// picture on every run and machine.
namespace noise {

// A hash of a lattice point and a seed, in [0, 1).
double hash(int x, int y, uint32_t seed);

// Smooth value noise in [0, 1) at (x, y) with lattice cells of `cell` units.
double value(double x, double y, double cell, uint32_t seed);

// Fractal noise: `octaves` layers of value noise, each half the cell and half the weight.
double fractal(double x, double y, double cell, int octaves, uint32_t seed);

// A small sequence generator for placing things (dots, stars, lights).
class Sequence {
public:
    explicit Sequence(uint32_t seed)
        : m_state(seed * 2654435761u + 1)
    {
    }
    // The next value in [0, 1).
    double next();
    // The next value in [low, high).
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    uint32_t m_state;
};

} // namespace noise
