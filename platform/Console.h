#pragma once
// The console of a terminal program: UTF-8 bytes out with '\n' line ends, and the command
// line as UTF-8 (on Windows read as UTF-16 from the system, since argv is the ANSI code page).
#include <cstdio>
#include <string>
#include <vector>

namespace vesk::platform {

// Standard output and error as raw bytes (no CR LF), the console showing UTF-8.
void prepareConsole();
// True when the stream is a terminal (a console).
bool isTerminal(std::FILE* stream);
// The program's arguments, argv[0] included, as UTF-8.
std::vector<std::string> utf8Arguments(int argc, char** argv);

} // namespace vesk::platform
