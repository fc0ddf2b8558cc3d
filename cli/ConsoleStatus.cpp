/*
 * Lets log lines and a one-line progress bar share a terminal without mixing. The setters store
 * caption, range, position and text; drawBar builds one line from them and rewrites it in place. A
 * log line first wipes the bar, which stays away until a later position or text change draws it
 * again.
 */
#include "cli/ConsoleStatus.h"

#include "platform/Console.h"

namespace vesk::cli {

ConsoleStatus::ConsoleStatus(std::FILE* out, std::FILE* err)
    : out_(out), err_(err), barOnTerminal_(platform::isTerminal(err)) {}

ConsoleStatus::~ConsoleStatus() { clearBar(); }

void ConsoleStatus::caption(const std::string& text) {
    caption_ = text;
    if (barShown_) {
        lastDrawn_ = -1;
        drawBar();
    }
}

void ConsoleStatus::log(const std::string& line) {
    clearBar();
    std::fputs(line.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void ConsoleStatus::progressRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;  // a maximum below the minimum is accepted: the bar shows full
    text_.clear();
    lastDrawn_ = -1;
}

void ConsoleStatus::progressText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    lastDrawn_ = -1;
    drawBar();
}

void ConsoleStatus::progressPosition(int position) {
    position_ = position;
    drawBar();
}

void ConsoleStatus::drawBar() {
    if (!barOnTerminal_) return;
    constexpr int width = 40;
    const long long span = static_cast<long long>(maximum_) - minimum_;
    // 64-bit arithmetic keeps the subtraction and the product from overflowing. With range 0 to
    // 200 and position 50, done is 50 * 40 / 200 = 10 cells.
    long long done = span <= 0 ? width : (static_cast<long long>(position_) - minimum_) * width / span;
    if (done < 0) done = 0;
    if (done > width) done = width;
    // A position that falls in the same cell prints nothing. Setting lastDrawn_ to -1 elsewhere
    // defeats this test, since done is at least 0.
    if (barShown_ && done == lastDrawn_) return;
    lastDrawn_ = static_cast<int>(done);
    std::string bar = "\r[" + std::string(static_cast<std::size_t>(done), '#') +
                      std::string(static_cast<std::size_t>(width - done), ' ') + "] " + caption_ +
                      (text_.empty() ? std::string() : " " + text_) + "\x1b[K";
    std::fputs(bar.c_str(), err_);
    std::fflush(err_);
    barShown_ = true;
}

void ConsoleStatus::clearBar() {
    if (!barShown_) return;
    std::fputs("\r\x1b[K", err_);
    std::fflush(err_);
    barShown_ = false;
    lastDrawn_ = -1;
}

} // namespace vesk::cli
