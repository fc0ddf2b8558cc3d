#pragma once
// Status sink of vesk-cli: log lines on standard output; a progress bar, with the caption and
// the bar's text, on standard error only when standard error is a terminal.
#include <cstdio>
#include <string>

#include "common/status.h"

namespace vesk::cli {

class ConsoleStatus : public StatusSink {
public:
    ConsoleStatus(std::FILE* out = stdout, std::FILE* err = stderr);
    ~ConsoleStatus() override;
    void caption(const std::string& text) override;
    void clearLog() override {}
    void log(const std::string& line) override;
    void progressRange(int minimum, int maximum) override;
    void progressPosition(int position) override;
    // Shown after the caption ("[####    ] ファイルコピー中です。 12.5 MB / 64.0 MB").
    void progressText(const std::string& text) override;
    // A terminal has no events to pump (the run around it polls its stop token here).
    void eventPump() override {}
    void backEnabled(bool) override {}
    void show() override {}

private:
    void drawBar();
    void clearBar();
    std::FILE* out_;
    std::FILE* err_;
    bool barOnTerminal_;
    bool barShown_ = false;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    int lastDrawn_ = -1;
    std::string caption_;
    std::string text_;
};

} // namespace vesk::cli
