/*
 * Turns a 64-bit seed into a repeatable stream of draws. The helpers all go through next(), so
 * adding, removing or reordering a draw changes the values that follow.
 */
#include "data/DemoRandom.h"

namespace servers {

DemoRandom::DemoRandom(std::uint64_t seed)
    : FState(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

// splitmix64: small, fast and well distributed.
std::uint64_t DemoRandom::next() {
    std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int DemoRandom::between(int low, int high) {
    // An empty or one-value range returns without a draw, so the stream does not advance.
    if (high <= low) return low;
    const std::uint64_t span = std::uint64_t(std::int64_t(high) - low + 1);
    return int(std::int64_t(low) + std::int64_t(next() % span));
}

double DemoRandom::real(double low, double high) {
    // The top 53 bits fill a double exactly, giving 0 up to but not including 1; hence chance(1)
    // always holds.
    const double unit = double(next() >> 11) / double(1ull << 53);
    return low + (high - low) * unit;
}

bool DemoRandom::chance(double probability) {
    return real(0, 1) < probability;
}

QString DemoRandom::digits(int count) {
    QString text;
    text.reserve(count);
    for (int i = 0; i < count; ++i)
        text.append(QChar('0' + between(0, 9)));
    return text;
}

} // namespace servers
