#pragma once
// What a run of one of the three jobs (conversion, check list import, check list export)
// tells its front end when it ends.
#include <string>

namespace vesk {

enum class RunOutcome {
    Done,              // the job ran to its end
    Declined,          // the user answered No: nothing changed
    NoDefinitionFile,  // conversion: CDATA/C??DEF.TXT not found, nothing converted or copied
    Refused,           // the job refused its input (shown as an error box), the run still closed
    Failed,            // a step failed; the error was shown
    Cancelled,         // the job was stopped (vesk: the "中止" button or closing the window)
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Done;
    // What went wrong, in the program's words, with the file concerned (UTF-8).
    std::string message;
    bool done() const { return outcome == RunOutcome::Done; }
};

} // namespace vesk
