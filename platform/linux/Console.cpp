/*
 * Console setup has nothing to do here, and arguments are copied from argv byte for byte, without
 * conversion.
 */
#include "platform/Console.h"

#include <unistd.h>

namespace vesk::platform {

void prepareConsole() {}

bool isTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) == 1; }

std::vector<std::string> utf8Arguments(int argc, char** argv) { return std::vector<std::string>(argv, argv + argc); }

} // namespace vesk::platform
