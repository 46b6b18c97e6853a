/*
 * Implements the seeded noise functions. hash scrambles a lattice point and seed into [0, 1).
 * value blends the hashes of the four surrounding lattice points with smoothstep weights. fractal
 * sums octaves of value, and Sequence steps an xorshift state.
 */
#include "resources/generator/ProceduralNoise.h"

#include <cmath>

namespace noise {

double hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits divided by 2^24 give a value in [0, 1).
    return (h & 0xffffff) / double(0x1000000);
}

double value(double x, double y, double cell, uint32_t seed)
{
    const double fx = x / cell;
    const double fy = y / cell;
    const int ix = int(std::floor(fx));
    const int iy = int(std::floor(fy));
    const double tx = fx - ix;
    const double ty = fy - iy;
    // Smoothstep weights hide the lattice.
    const double sx = tx * tx * (3 - 2 * tx);
    const double sy = ty * ty * (3 - 2 * ty);
    const double top = hash(ix, iy, seed) * (1 - sx) + hash(ix + 1, iy, seed) * sx;
    const double bottom = hash(ix, iy + 1, seed) * (1 - sx) + hash(ix + 1, iy + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

double fractal(double x, double y, double cell, int octaves, uint32_t seed)
{
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    // Weights run 0.5, 0.25 and so on. Dividing by their total keeps the result in range; three
    // octaves, for example, total 0.875. Each octave's seed is offset by 101 so the layers differ.
    for (int i = 0; i < octaves; ++i) {
        sum += weight * value(x, y, cell, seed + uint32_t(i) * 101u);
        total += weight;
        weight /= 2;
        cell /= 2;
    }
    return sum / total;
}

double Sequence::next()
{
    // An xorshift step on 32 bits with shifts of 13, 17 and 5. The result uses the low 24 bits,
    // like hash.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return (m_state & 0xffffff) / double(0x1000000);
}

} // namespace noise
