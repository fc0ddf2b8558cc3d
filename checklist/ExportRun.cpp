/*
 * Runs the check list export behind its questions. A replacement question comes first if the
 * target name is taken, then the start question, and then the job gets its inputs as text and is
 * started by its button handler.
 */
#include "checklist/ExportRun.h"

#include "common/PathText.h"
#include "common/text.h"

namespace vesk {

namespace {
// Asked before anything else when the output folder holds a CSV already.
const char* const kReplaceQuestion = "VESK_DS_Check.csv は既にあります。置き換えますか？";
} // namespace

// job_ is built on the wrapped disk_ and status_, so both must stay declared before it in the
// class.
ExportRun::ExportRun(StatusSink& status, Prompts& prompts, ErrorStyle style, const StopToken& stop, Disk& disk)
    : stop_(stop), disk_(disk, stop), status_(status, stop), job_(status_, disk_), prompts_(prompts), style_(style) {}

fs::path ExportRun::outputFile(const ExportRequest& request) { return request.outputFolder / kExportFileName; }

bool ExportRun::replacesFile(const ExportRequest& request) {
    std::error_code error;
    // The name itself: a link is replaced too, wherever it points.
    return fs::exists(fs::symlink_status(outputFile(request), error));
}

RunResult ExportRun::Run(const ExportRequest& request, const JobGuard& guard) {
    // Declining here returns before the start question is put and before guard is used.
    if (replacesFile(request) && !prompts_.confirm(kReplaceQuestion)) return {RunOutcome::Declined, {}};
    const std::string source = delimitedText(request.veskFolder);
    const std::string dest = delimitedText(request.outputFolder);
    const std::string question = startQuestion("変換元データのフォルダ", source, "変換済みデータの保存フォルダ", dest);
    return runConfirmed(prompts_, style_, guard, question, [&] {
        // The job gets the same folder texts the question showed. All three inputs must be set
        // before Button1Click; colour 3 goes in as "3".
        job_.Edit1 = pathFromText(source);
        job_.Edit2 = pathFromText(dest);
        job_.Edit4 = decimal(request.colour);
        job_.Button1Click();
        return std::string();
    });
}

} // namespace vesk
