#include "cli/ConsolePrompts.h"

namespace vesk::cli {

namespace {
// Message texts use CR LF (and sometimes LF CR) line breaks; a terminal wants LF only.
std::string consoleText(const std::string& text) {
    std::string r;
    for (char c : text)
        if (c != '\r') r.push_back(c);
    return r;
}
} // namespace

bool ConsolePrompts::confirm(const std::string&, const std::string&) { return true; }

void ConsolePrompts::message(MessageIcon icon, const std::string& text, const std::string&, MessageButtons) {
    const bool bad = icon == MessageIcon::Error || icon == MessageIcon::Warning;
    if (bad) errorShown_ = true;
    std::FILE* to = bad ? err_ : out_;
    std::fputs((consoleText(filter ? filter(text) : text) + "\n").c_str(), to);
    std::fflush(to);
}

} // namespace vesk::cli
