#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace servers {

// A seeded generator with its own arithmetic, so the demo data is the same on every machine and library.
class DemoRandom {
public:
    explicit DemoRandom(std::uint64_t seed);
    std::uint64_t next();
    // Whole number in [low, high].
    int between(int low, int high);
    double real(double low, double high);
    bool chance(double probability);
    QString digits(int count);
    template <typename T> const T& pick(const QList<T>& items) {
        return items.at(between(0, int(items.size()) - 1));
    }

private:
    std::uint64_t FState;
};

} // namespace servers
