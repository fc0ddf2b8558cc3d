#pragma once
// Prompts of vesk-cli. Running the command is the confirmation, so every question is
// answered Yes. Messages go to standard error (information to standard output); an error
// or warning shown is remembered so that the command exits with status 1.
#include <cstdio>
#include <functional>
#include <string>

#include "common/prompts.h"

namespace vesk::cli {

class ConsolePrompts : public Prompts {
public:
    ConsolePrompts(std::FILE* out = stdout, std::FILE* err = stderr) : out_(out), err_(err) {}
    void beep() override {}
    bool confirm(const std::string& text, const std::string& caption = {}) override;
    void message(MessageIcon icon, const std::string& text, const std::string& caption = {},
                 MessageButtons buttons = MessageButtons::Ok) override;
    bool errorShown() const { return errorShown_; }
    // Applied to every message before it is printed.
    std::function<std::string(const std::string&)> filter;

private:
    std::FILE* out_;
    std::FILE* err_;
    bool errorShown_ = false;
};

} // namespace vesk::cli
