#pragma once
// What the benchmark programs share: the process's processor time and peak memory, and
// prompts that answer every question with Yes (running a benchmark is the confirmation).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "common/prompts.h"

namespace vesk::bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Processor time of the process (user + system): steadier than the wall clock on a busy
// machine, and blind to waiting for the disk.
inline double cpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// Peak resident memory of the process so far, in KiB.
inline long peakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Answers Yes and prints each message to standard error after `prefix`; a null prefix
// keeps the messages to itself.
class AnsweringPrompts : public Prompts {
public:
    explicit AnsweringPrompts(const char* prefix) : prefix_(prefix) {}
    void beep() override {}
    bool confirm(const std::string&, const std::string&) override { return true; }
    void message(MessageIcon, const std::string& text, const std::string&, MessageButtons) override {
        if (prefix_) std::fprintf(stderr, "%s%s\n", prefix_, text.c_str());
    }

private:
    const char* prefix_;
};

} // namespace vesk::bench
