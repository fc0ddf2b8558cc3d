#pragma once
// The one place an error that ended a job becomes the text shown to the user.
#include <exception>
#include <string>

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

} // namespace vesk
