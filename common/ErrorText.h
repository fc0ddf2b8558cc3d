#pragma once
// The one place an error that ended a job becomes the text shown to the user.
#include <exception>
#include <string>
#include <system_error>

namespace vesk {

// An allocation that failed, in the program's own words.
inline constexpr const char* kOutOfMemoryMessage = "メモリが足りません";

enum class ErrorStyle {
    Window,   // message box: the message, then the file concerned on a line of its own
    Console,  // terminal and the conversion's log: "message: file"
};

// The program's message with the file or text concerned. A number that does not parse
// already names its text in the message, so its raw bytes are not shown again. A failed
// allocation is kOutOfMemoryMessage; any other error that is not the program's own shows
// its what().
std::string errorText(const std::exception& error, ErrorStyle style);

// The same, but a field error (a number that does not parse, a field beyond a row's last
// cell) names fieldSubject, the catalog text that was being converted, instead of its own
// subject; an empty fieldSubject shows the message alone.
std::string errorText(const std::exception& error, ErrorStyle style, const std::string& fieldSubject);

// The reason the system gave for a failed call (an errno-style number of
// platform/SystemFiles.h), as it follows a message in parentheses. The reasons a card
// gives most, read in Japanese whatever the locale: no space (in the free-space check's
// words, "空き容量が足りません"), a read-only or write-protected medium, no permission, no
// such file, an input/output error, a device gone (pulled, not connected), a name that
// exists, a name too long. Any other keeps the system's text.
std::string reasonText(int err);
// The same for an error code of std::filesystem; one without an errno-style number keeps
// its own text.
std::string reasonText(const std::error_code& code);

} // namespace vesk
