#include "checklist/ImportRun.h"

#include "common/PathText.h"

namespace vesk {

ImportRun::ImportRun(WorkTree work, StatusSink& status, Prompts& prompts, ErrorStyle style)
    : job_(std::move(work), status, prompts), prompts_(prompts), style_(style) {}

fs::path ImportRun::checkListFolder(const fs::path& destination) {
    return pathFromText(delimitedText(destination) + "CheckList/");
}

bool ImportRun::isCardRoot(const fs::path& destination) {
    std::error_code ec;
    return fs::is_directory(destination / "VESK_DS", ec) && !fs::exists(destination / "CDATA", ec);
}

RunResult ImportRun::Run(const ImportRequest& request, const JobGuard& guard) {
    fs::path destination = request.destination;
    if (isCardRoot(destination) &&
        prompts_.confirm("選んだフォルダには VESK_DS フォルダがあります。" + pathText(destination / "VESK_DS") +
                         " に取り込みますか？"))
        destination /= "VESK_DS";
    const fs::path dest = checkListFolder(destination);
    const std::string question =
        startQuestion("変換元データのファイル", givenText(request.csv), "変換されたデータの保存フォルダ", givenText(dest));
    return runConfirmed(prompts_, style_, guard, question, [&] {
        job_.Edit1 = request.csv;
        job_.Edit2 = dest;
        job_.Button1Click();
        return job_.refusal;
    });
}

} // namespace vesk
