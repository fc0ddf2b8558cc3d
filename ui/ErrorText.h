#pragma once
// The text a message box shows for an error that ended a job.
#include <exception>

#include <QString>

namespace vesk::ui {

// The program's message, then the file concerned on a line of its own. A number that does
// not parse already names its text in the message (its raw bytes are not shown again).
QString errorText(const std::exception& error);

} // namespace vesk::ui
