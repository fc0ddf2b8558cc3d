/*
 * Takes one import from the choice of destination to the closing box. Run settles the destination
 * first, since the question shows the final folder, then gives runConfirmed two callbacks that
 * share job_: one imports and returns the refusal text, the other supplies the backup line.
 */
#include "checklist/ImportRun.h"

#include "cardformat/CheckListBackup.h"
#include "cardformat/DataTreeNames.h"
#include "cardformat/TreeFolders.h"
#include "common/PathText.h"

namespace vesk {

// job_ keeps references to the wrapped status_ and disk_, so both must stay declared before it in
// the class.
ImportRun::ImportRun(WorkTree work, StatusSink& status, Prompts& prompts, ErrorStyle style, const StopToken& stop,
                     Disk& disk)
    : stop_(stop), disk_(disk, stop), status_(status, stop), job_(std::move(work), status_, prompts, disk_),
      prompts_(prompts), style_(style) {}

fs::path ImportRun::checkListFolder(const fs::path& destination) {
    return pathFromText(delimitedText(destination) + std::string(kCheckListFolder) + "/");
}

RunResult ImportRun::Run(const ImportRequest& request, const JobGuard& guard) {
    fs::path destination = request.destination;
    if (isCardRoot(destination)) {
        const fs::path tree = *cardTreeIn(destination);
        // No does not cancel: the run goes on with CheckList directly under the folder given.
        if (prompts_.confirm("選んだフォルダには VESK_DS フォルダがあります。" + pathText(tree) + " に取り込みますか？"))
            destination = tree;
    }
    const fs::path dest = checkListFolder(destination);
    const std::string question =
        startQuestion("変換元データのファイル", givenText(request.csv), "変換されたデータの保存フォルダ", givenText(dest));
    job_.backupStamp = backupStamp();
    // Cleared so that a second run cannot name the first one's backup folder.
    job_.backupFolder.clear();
    return runConfirmed(
        prompts_, style_, guard, question,
        [&] {
            job_.Edit1 = request.csv;
            job_.Edit2 = dest;
            job_.Button1Click();
            return job_.refusal;
        },
        [&] { return job_.backupFolder.empty() ? std::string() : kCheckListBackedUpMessage + pathText(job_.backupFolder); });
}

} // namespace vesk
