#include "checklist/ExportRun.h"

#include "common/files.h"
#include "common/text.h"

namespace vesk {

ExportRun::ExportRun(StatusSink& status, Prompts& prompts, ErrorStyle style)
    : job_(status), prompts_(prompts), style_(style) {}

RunResult ExportRun::Run(const ExportRequest& request, const JobGuard& guard) {
    const std::string source = delimitedText(request.veskFolder);
    const std::string dest = delimitedText(request.outputFolder);
    const std::string question = "以下の設定でデータ作成作業を開始します。よろしいですか？\r\n\r\n"
                                 "変換元データのフォルダ\r\n" +
                                 source + "\r\n\r\n変換済みデータの保存フォルダ\r\n" + dest;
    return runConfirmed(prompts_, style_, guard, question, [&] {
        job_.Edit1 = source;
        job_.Edit2 = dest;
        job_.Edit4 = decimal(request.colour);
        job_.Button1Click();
        return std::string();
    });
}

} // namespace vesk
