#pragma once
// How a job asks and tells the user something: beep, Yes/No confirmation and message boxes.
// Real implementations: Qt message boxes (qtapp/QtPrompts; vesk wraps them in
// ui/CancelAwarePrompts); the console (cli/ConsolePrompts); scripted answers in tests.
#include <cstddef>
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

// A message cut to what a box shows in its main area: at most kBoxLines lines and kBoxBytes
// bytes (cut on a UTF-8 character boundary, "…" marking the cut); the whole text then goes
// into the box's detail area, so a long message never pushes the buttons off the screen.
// details is empty when the text fits as it is. Line breaks may be CR LF or LF.
struct BoxText {
    std::string shown;
    std::string details;
};
inline constexpr std::size_t kBoxLines = 12;  // the conversion's confirmation takes 7
inline constexpr std::size_t kBoxBytes = 1000;
BoxText boxText(const std::string& text);

} // namespace vesk
