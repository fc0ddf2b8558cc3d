#pragma once
// The one way a job reports progress: the status window, the console, or a test recorder.
#include <string>

namespace vesk {

class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void caption(const std::string& text) = 0;   // UTF-8
    virtual void clearLog() = 0;
    virtual void log(const std::string& line) = 0;       // UTF-8
    virtual void progressRange(int minimum, int maximum) = 0;
    virtual void progressPosition(int position) = 0;
    // The text the bar shows with its position ("12.5 MB / 64.0 MB"), UTF-8, until the next
    // progressRange; empty: the bar's own (a percentage, or none).
    virtual void progressText(const std::string& text) = 0;
    // Let the user interface handle pending input and repaint. The sink a run gives its jobs
    // then polls the run's stop token (common/StopPollingStatus.h): a job may end here with
    // StoppedError.
    virtual void eventPump() = 0;
    virtual void backEnabled(bool enabled) = 0;
    virtual void show() = 0;
};

// A sink that ignores everything (benchmarks, helpers that need none).
class NullStatus : public StatusSink {
public:
    void caption(const std::string&) override {}
    void clearLog() override {}
    void log(const std::string&) override {}
    void progressRange(int, int) override {}
    void progressPosition(int) override {}
    void progressText(const std::string&) override {}
    void eventPump() override {}
    void backEnabled(bool) override {}
    void show() override {}
};

} // namespace vesk
