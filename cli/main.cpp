// vesk-cli: the catalog conversion, check list import and check list export from a
// terminal, driving the same job objects as the wizard.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "catalog/ConversionRun.h"
#include "cli/ConsolePrompts.h"
#include "cli/ConsoleStatus.h"
#include "cli/ProgramFolder.h"
#include "common/StopRequest.h"
#include "common/errors.h"

#include <csignal>

#if VESK_HAVE_CHECKLIST_COMMANDS
#include "cli/CheckListCommands.h"
#endif

namespace {

using namespace vesk;
using namespace vesk::cli;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char* const kUsageText =
    "usage:\n"
    "  vesk-cli convert SOURCE DEST [--type both|data|pictures] [--work DIR]\n"
    "  vesk-cli import  CSV DEST [--work DIR]\n"
    "  vesk-cli export  VESK_DS OUTDIR [--colour N]\n"
    "  vesk-cli --help | --version\n";

struct UsageError {
    std::string what;
};

// Positional arguments and --name value options of one command.
struct Arguments {
    std::vector<std::string> positional;
    std::optional<std::string> type, work, colour;
};

Arguments parseArguments(int argc, char** argv, const std::vector<std::string>& allowed) {
    Arguments a;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) == 0) {
            std::string name = arg.substr(2), value;
            const auto eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
            } else {
                if (i + 1 >= argc) throw UsageError{"option --" + name + " needs a value"};
                value = argv[++i];
            }
            bool known = false;
            for (const std::string& n : allowed) known = known || n == name;
            if (!known) throw UsageError{"unknown option --" + name};
            std::optional<std::string>& slot = name == "type" ? a.type : name == "work" ? a.work : a.colour;
            if (slot) throw UsageError{"option --" + name + " given twice"};
            slot = value;
        } else {
            a.positional.push_back(arg);
        }
    }
    return a;
}

void needPositional(const Arguments& a, std::size_t n) {
    if (a.positional.size() != n) throw UsageError{"expected " + std::to_string(n) + " arguments"};
}

// The message of a failure, in the program's words, with the file concerned.
void reportFailure(const VeskError& e) {
    const std::string text = e.subject().empty() || dynamic_cast<const ConvertError*>(&e)
                                 ? e.message()
                                 : e.message() + ": " + e.subject();
    std::fprintf(stderr, "%s\n", text.c_str());
}

int convert(int argc, char** argv) {
    const Arguments a = parseArguments(argc, argv, {"type", "work"});
    needPositional(a, 2);
    ConversionType type = ConversionType::Both;
    if (a.type) {
        if (*a.type == "both") type = ConversionType::Both;
        else if (*a.type == "data") type = ConversionType::DataOnly;
        else if (*a.type == "pictures") type = ConversionType::PicturesOnly;
        else throw UsageError{"--type must be both, data or pictures"};
    }
    ProgramFolder program(executableFolder(), a.work ? fs::path(*a.work) : fs::path());
    ConsoleStatus status;
    ConsolePrompts prompts;
    status.filter = prompts.filter = [&program](const std::string& t) { return program.shown(t); };
    ConversionRun run(program.path(), status, prompts);
    const RunResult result = run.Run(a.positional[0], a.positional[1], type);
    if (result.done()) return kDone;
    // A failure was already shown as an error message on standard error.
    if (result.outcome != RunOutcome::Failed) std::fprintf(stderr, "%s\n", result.message.c_str());
    return kFailed;
}

int importCommand(int argc, char** argv) {
    const Arguments a = parseArguments(argc, argv, {"work"});
    needPositional(a, 2);
#if VESK_HAVE_CHECKLIST_COMMANDS
    ConsoleStatus status;
    ConsolePrompts prompts;
    ProgramFolder program(executableFolder(), a.work ? fs::path(*a.work) : fs::path());
    importCheckList(program.path(), a.positional[0], a.positional[1], status, prompts);
    return prompts.errorShown() ? kFailed : kDone;
#else
    std::fprintf(stderr, "import: not available in this build\n");
    return kFailed;
#endif
}

int exportCommand(int argc, char** argv) {
    const Arguments a = parseArguments(argc, argv, {"colour"});
    needPositional(a, 2);
    int colour = 0;
    if (a.colour) {
        const std::string& c = *a.colour;
        if (c.size() != 1 || c[0] < '0' || c[0] > '9') throw UsageError{"--colour must be 0 to 9"};
        colour = c[0] - '0';
    }
#if VESK_HAVE_CHECKLIST_COMMANDS
    ConsoleStatus status;
    ConsolePrompts prompts;
    ProgramFolder program(executableFolder(), fs::path());
    exportCheckList(program.path(), a.positional[0], a.positional[1], colour, status, prompts);
    return prompts.errorShown() ? kFailed : kDone;
#else
    (void)colour;
    std::fprintf(stderr, "export: not available in this build\n");
    return kFailed;
#endif
}

// SIGINT, SIGTERM and SIGHUP ask the job to stop at the next file boundary; a second one
// ends the program at once. SIGXFSZ is ignored so that a file-size limit becomes an
// ordinary write error (EFBIG, "File too large").
void onStopSignal(int signal) {
    if (stopSignal() != 0) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    requestStop(signal);
}

void installSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &action, nullptr);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

int main(int argc, char** argv) {
    installSignalHandlers();
    if (argc < 2) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::fputs(kUsageText, stdout);
        return kDone;
    }
    if (command == "--version") {
        std::printf("vesk-cli %s\n", VESK_VERSION);
        return kDone;
    }
    try {
        if (command == "convert") return convert(argc, argv);
        if (command == "import") return importCommand(argc, argv);
        if (command == "export") return exportCommand(argc, argv);
        throw UsageError{"unknown command " + command};
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vesk-cli: %s\n%s", e.what.c_str(), kUsageText);
        return kUsage;
    } catch (const StoppedError& e) {
        std::fprintf(stderr, "作業を中断しました\n");
        if (!e.note.empty()) std::fprintf(stderr, "%s\n", e.note.c_str());
        return 128 + e.signal();
    } catch (const CancelledError&) {
        return kFailed;
    } catch (const VeskError& e) {
        reportFailure(e);
        return kFailed;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return kFailed;
    }
}
