#pragma once
// Prompts of vesk-cli. Running the command is the confirmation, so every question is
// answered Yes. Errors and warnings go to standard error. An information box has nothing to
// tell a terminal (the closing box of a run: the exit status says the run is done), so it is
// not printed.
#include <cstdio>
#include <string>

#include "common/prompts.h"

namespace vesk::cli {

class ConsolePrompts : public Prompts {
public:
    explicit ConsolePrompts(std::FILE* err = stderr) : err_(err) {}
    void beep() override {}
    bool confirm(const std::string& text, const std::string& caption = {}) override;
    void message(MessageIcon icon, const std::string& text, const std::string& caption = {},
                 MessageButtons buttons = MessageButtons::Ok) override;

private:
    std::FILE* err_;
};

} // namespace vesk::cli
