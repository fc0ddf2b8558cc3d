// vesk-cli: the catalog conversion, check list import and check list export from a
// terminal, driving the same job objects as the wizard; and the card check and preview.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cardformat/TreeFolders.h"
#include "catalog/ConversionRun.h"
#include "checklist/ExportRun.h"
#include "checklist/ImportRun.h"
#include "cli/CardCommands.h"
#include "cli/ConsolePrompts.h"
#include "cli/ConsoleStatus.h"
#include "cli/WorkTreeOption.h"
#include "common/ErrorText.h"
#include "common/StopToken.h"
#include "common/errors.h"
#include "common/FolderLookup.h"
#include "common/PathText.h"
#include "platform/Console.h"
#include "platform/StopEvents.h"

namespace {

using namespace vesk;
using namespace vesk::cli;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// The process's stop token: set by the signal handlers (installStopHandlers), handed to the
// runs, and watched by the preview's saves.
StopToken stopToken;

const char* const kUsageText =
    "usage:\n"
    "  vesk-cli convert SOURCE DEST [--type both|data|pictures] [--work DIR]\n"
    "  vesk-cli import  CSV DEST [--work DIR]\n"
    "  vesk-cli export  VESK_DS OUTDIR [--colour N]\n"
    "  vesk-cli check   VESK_DS [--work DIR]\n"
    "  vesk-cli preview VESK_DS OUTDIR [--what cuts|maps|all]\n"
    "  vesk-cli --help | --version\n";

struct UsageError {
    std::string what;
};

// The command line as UTF-8, the program's name first.
using CommandLine = std::vector<std::string>;

// Positional arguments and --name value options of one command.
struct Arguments {
    std::vector<std::string> positional;
    std::optional<std::string> type, work, colour, what;
    // A positional argument as a path.
    fs::path path(std::size_t i) const { return pathFromText(positional[i]); }
};

Arguments parseArguments(const CommandLine& argv, const std::vector<std::string>& allowed) {
    Arguments a;
    const int argc = static_cast<int>(argv.size());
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
            std::optional<std::string>& slot = name == "type"   ? a.type
                                               : name == "work" ? a.work
                                               : name == "what" ? a.what
                                                                : a.colour;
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

// The exit status of a run. A failure or a refusal was already shown as an error message
// on standard error; a run that found no definition file says so here.
int exitStatus(const RunResult& result) {
    if (result.done()) return kDone;
    if (result.outcome == RunOutcome::NoDefinitionFile) std::fprintf(stderr, "%s\n", result.message.c_str());
    return kFailed;
}

int convert(const CommandLine& argv) {
    const Arguments a = parseArguments(argv, {"type", "work"});
    needPositional(a, 2);
    ConversionType type = ConversionType::Both;
    if (a.type) {
        if (*a.type == "both") type = ConversionType::Both;
        else if (*a.type == "data") type = ConversionType::DataOnly;
        else if (*a.type == "pictures") type = ConversionType::PicturesOnly;
        else throw UsageError{"--type must be both, data or pictures"};
    }
    const WorkTree work = workTreeFor(a.work);
    ConsoleStatus status;
    ConsolePrompts prompts;
    ConversionRun run(work, status, prompts, ErrorStyle::Console, stopToken);
    return exitStatus(run.Run({a.path(0), a.path(1), type}));
}

int importCommand(const CommandLine& argv) {
    const Arguments a = parseArguments(argv, {"work"});
    needPositional(a, 2);
    const fs::path destination = a.path(1);
    if (isCardRoot(destination)) {
        std::fprintf(stderr, "取り込み先はカードの VESK_DS フォルダではありません。%s を指定してください\n",
                     pathText(*cardTreeIn(destination)).c_str());
        return kFailed;
    }
    const WorkTree work = workTreeFor(a.work);
    ConsoleStatus status;
    ConsolePrompts prompts;
    ImportRun run(work, status, prompts, ErrorStyle::Console, stopToken);
    return exitStatus(run.Run({a.path(0), a.path(1)}));
}

int exportCommand(const CommandLine& argv) {
    const Arguments a = parseArguments(argv, {"colour"});
    needPositional(a, 2);
    int colour = 0;
    if (a.colour) {
        const std::string& c = *a.colour;
        if (c.size() != 1 || c[0] < '0' || c[0] > '9') throw UsageError{"--colour must be 0 to 9"};
        colour = c[0] - '0';
    }
    // The wizard offers existing folders only; from a terminal a new one is made.
    makeFolders(a.path(1));
    const ExportRequest request{a.path(0), a.path(1), colour};
    // The console answers Yes to the question before a replace; a line tells what was replaced.
    const bool replacing = ExportRun::replacesFile(request);
    ConsoleStatus status;
    ConsolePrompts prompts;
    ExportRun run(status, prompts, ErrorStyle::Console, stopToken);
    const RunResult result = run.Run(request);
    if (result.done() && replacing) {
        std::printf("置き換えました: %s\n", pathText(ExportRun::outputFile(request)).c_str());
        std::fflush(stdout);
    }
    return exitStatus(result);
}

int checkCommand(const CommandLine& argv) {
    const Arguments a = parseArguments(argv, {"work"});
    needPositional(a, 1);
    // The work tree only when given: a card is otherwise checked on its own.
    return cli::checkCard(a.path(0), a.work ? std::optional<WorkTree>(workTreeFor(a.work)) : std::nullopt);
}

int previewCommand(const CommandLine& argv) {
    const Arguments a = parseArguments(argv, {"what"});
    needPositional(a, 2);
    PreviewWhat what = PreviewWhat::All;
    if (a.what) {
        if (*a.what == "cuts") what = PreviewWhat::Cuts;
        else if (*a.what == "maps") what = PreviewWhat::Maps;
        else if (*a.what != "all") throw UsageError{"--what must be cuts, maps or all"};
    }
    StoppingDisk out(realDisk(), stopToken);  // a signal stops the preview before its next picture
    return cli::previewCard(a.path(0), a.path(1), what, out);
}

// SIGINT, SIGTERM and SIGHUP (Ctrl-C, Ctrl-Break and closing the console on Windows) set the
// stop token, and the job stops at its next file boundary; a second one ends the program at
// once.
void installStopHandlers() {
    platform::installStopHandlers([](int number) noexcept { stopToken.requestSignal(number); },
                                  []() noexcept { return stopToken.requested() ? 1 : 0; });
}

} // namespace

int main(int argc, char** argv) {
    platform::prepareConsole();
    installStopHandlers();
    const CommandLine args = platform::utf8Arguments(argc, argv);
    if (args.size() < 2) {
        std::fputs(kUsageText, stderr);
        return kUsage;
    }
    const std::string command = args[1];
    if (command == "--help" || command == "-h") {
        std::fputs(kUsageText, stdout);
        return kDone;
    }
    if (command == "--version") {
        std::printf("vesk-cli %s\n", VESK_VERSION);
        return kDone;
    }
    try {
        if (command == "convert") return convert(args);
        if (command == "import") return importCommand(args);
        if (command == "export") return exportCommand(args);
        if (command == "check") return checkCommand(args);
        if (command == "preview") return previewCommand(args);
        throw UsageError{"unknown command " + command};
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vesk-cli: %s\n%s", e.what.c_str(), kUsageText);
        return kUsage;
    } catch (const StoppedError& e) {
        std::fprintf(stderr, "作業を中断しました\n");
        if (!e.note.empty()) std::fprintf(stderr, "%s\n", e.note.c_str());
        return 128 + e.signal();  // only signals set vesk-cli's token
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", errorText(e, ErrorStyle::Console).c_str());
        return kFailed;
    }
}
