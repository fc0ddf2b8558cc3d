#pragma once
// The status sink a run gives its jobs and its copy: everything goes to the front end's sink,
// and every event pump, after the front end's own, polls the run's stop token, so a job
// stops (StoppedError) at its next event pump once the token is set.
#include <string>

#include "common/StopToken.h"
#include "common/status.h"

namespace vesk {

class StopPollingStatus : public StatusSink {
public:
    StopPollingStatus(StatusSink& inner, const StopToken& stop) : inner_(inner), stop_(stop) {}

    void caption(const std::string& text) override { inner_.caption(text); }
    void clearLog() override { inner_.clearLog(); }
    void log(const std::string& line) override { inner_.log(line); }
    void progressRange(int minimum, int maximum) override { inner_.progressRange(minimum, maximum); }
    void progressPosition(int position) override { inner_.progressPosition(position); }
    void progressText(const std::string& text) override { inner_.progressText(text); }
    // The front end's pump first: a click of "中止" handled there takes effect at once.
    void eventPump() override {
        inner_.eventPump();
        stop_.throwIfRequested();
    }
    void backEnabled(bool enabled) override { inner_.backEnabled(enabled); }
    void show() override { inner_.show(); }

    const StopToken& stop() const { return stop_; }

private:
    StatusSink& inner_;
    const StopToken& stop_;
};

} // namespace vesk
