#pragma once

#include "data/DemoData.h"

#include <mutex>
#include <shared_mutex>

namespace servers {

// The generated world shared by every listener thread: many readers, and the protocol engine as the one
// writer (accepted customers, orders and visits join the factory's data).
class WorldStore {
public:
    explicit WorldStore(DemoWorld world)
        : FWorld(std::move(world)) {}

    template <typename F> auto read(F&& f) const {
        std::shared_lock lock(FMutex);
        return f(static_cast<const DemoWorld&>(FWorld));
    }
    template <typename F> auto write(F&& f) {
        std::unique_lock lock(FMutex);
        return f(FWorld);
    }
    void replace(DemoWorld world) {
        std::unique_lock lock(FMutex);
        FWorld = std::move(world);
    }

private:
    mutable std::shared_mutex FMutex;
    DemoWorld FWorld;
};

} // namespace servers
