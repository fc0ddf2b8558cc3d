#pragma once
// How a job asks and tells the user something: beep, Yes/No confirmation and message boxes.
// Real implementation: Qt message boxes (ui/); console (cli/); scripted answers in tests.
#include <string>

namespace vesk {

enum class MessageIcon { Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo, Abort };

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual void beep() = 0;
    // Yes/No question box; true only for Yes. caption empty = the application's title.
    virtual bool confirm(const std::string& text, const std::string& caption = {}) = 0;
    // A modal message box with its icon and buttons.
    virtual void message(MessageIcon icon, const std::string& text,
                         const std::string& caption = {},
                         MessageButtons buttons = MessageButtons::Ok) = 0;
};

} // namespace vesk
