#include "checklist/ExportRun.h"

#include "common/PathText.h"
#include "common/text.h"

namespace vesk {

ExportRun::ExportRun(StatusSink& status, Prompts& prompts, ErrorStyle style)
    : job_(status), prompts_(prompts), style_(style) {}

RunResult ExportRun::Run(const ExportRequest& request, const JobGuard& guard) {
    const std::string source = delimitedText(request.veskFolder);
    const std::string dest = delimitedText(request.outputFolder);
    const std::string question = startQuestion("変換元データのフォルダ", source, "変換済みデータの保存フォルダ", dest);
    return runConfirmed(prompts_, style_, guard, question, [&] {
        job_.Edit1 = pathFromText(source);
        job_.Edit2 = pathFromText(dest);
        job_.Edit4 = decimal(request.colour);
        job_.Button1Click();
        return std::string();
    });
}

} // namespace vesk
