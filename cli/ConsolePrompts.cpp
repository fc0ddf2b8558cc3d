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
    if (icon != MessageIcon::Error && icon != MessageIcon::Warning) return;
    std::fputs((consoleText(text) + "\n").c_str(), err_);
    std::fflush(err_);
}

} // namespace vesk::cli
