/*
 * Compares a card's catalog files with the work tree's byte by byte, and holds the texts of the
 * two refusals.
 */
#include "cardformat/CatalogIdentity.h"

#include "common/AtomicFiles.h"

namespace vesk {

const char* const kUnfinishedConversionMessage =
    "前回の変換が最後まで終わっていません。もう一度データ変換を行ってください。";
const char* const kCardOfAnotherCatalogMessage =
    "カードのデータが変換済みデータと一致しません。このカードに変換したカタログで作業してください";

// The first difference decides. A card with none of the files gives false.
bool cardHoldsAnotherCatalog(const fs::path& cardTree, const WorkTree& work, Disk& disk) {
    for (const TreeFile* file : kCatalogFiles) {
        const fs::path onCard = treePath(cardTree, *file);
        if (!isFileOn(disk, onCard)) continue;
        const fs::path inWork = treePath(work.root(), *file);
        // Existence is tested first, so a file the work tree lacks is never read.
        if (!isFileOn(disk, inWork) || readFile(disk, onCard) != readFile(disk, inWork)) return true;
    }
    return false;
}

} // namespace vesk
