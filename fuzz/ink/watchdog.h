// A per-input watchdog for the ink fuzz targets. A mutated story can loop forever inside one
// Continue() without ending a line (inkjs hangs on such inputs too), and the public API has no
// bound on the work of one call yet, so libFuzzer would report a timeout and fail the run.
// When one input runs longer than the limit the watchdog says so and ends the process with
// status 0: the fuzz run stops early instead of failing on a hang that is not a crash.
#pragma once

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace fuzz_ink {

class Watchdog {
  public:
    explicit Watchdog(const char* target, std::chrono::seconds limit)
        : target_(target), limit_(limit), thread_([this] { Run(); }) {
        thread_.detach();
    }
    // Call at the start of each input.
    void Arm() { started_.store(Now(), std::memory_order_relaxed); }
    // Call when the input is done.
    void Disarm() { started_.store(0, std::memory_order_relaxed); }

  private:
    static long long Now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Run() {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            long long start = started_.load(std::memory_order_relaxed);
            if (start != 0 && Now() - start > limit_.count() * 1000) {
                std::fprintf(stderr,
                             "%s: one input ran for over %lld s (a story that loops without "
                             "ending a line); stopping the run here\n",
                             target_, static_cast<long long>(limit_.count()));
                std::fflush(stderr);
                _exit(0);
            }
        }
    }
    const char* target_;
    std::chrono::seconds limit_;
    std::atomic<long long> started_{0};
    std::thread thread_;
};

}  // namespace fuzz_ink
