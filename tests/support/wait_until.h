// Polling for a condition that another process brings about.
#pragma once

#include <chrono>
#include <thread>

// Polls condition every 50 ms for up to seconds; true as soon as it holds.
template <class Condition> bool waitUntil(Condition condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
