#pragma once
// Prompts that fall silent once the user has closed the program during a job: a question
// is answered No and a message is not shown, so a job winding down after the close never
// opens a box over a window that is gone.
#include <functional>

#include "common/prompts.h"

namespace vesk::ui {

class CancelAwarePrompts : public Prompts {
public:
    CancelAwarePrompts(Prompts& inner, std::function<bool()> cancelled)
        : inner_(inner), cancelled_(std::move(cancelled)) {}

    void beep() override {
        if (!cancelled_()) inner_.beep();
    }
    bool confirm(const std::string& text, const std::string& caption = {}) override {
        return !cancelled_() && inner_.confirm(text, caption);
    }
    void message(MessageIcon icon, const std::string& text, const std::string& caption = {},
                 MessageButtons buttons = MessageButtons::Ok) override {
        if (!cancelled_()) inner_.message(icon, text, caption, buttons);
    }

private:
    Prompts& inner_;
    std::function<bool()> cancelled_;
};

} // namespace vesk::ui
