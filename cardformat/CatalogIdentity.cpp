#include "cardformat/CatalogIdentity.h"

#include "common/AtomicFiles.h"

namespace vesk {

const char* const kUnfinishedConversionMessage =
    "前回の変換が最後まで終わっていません。もう一度データ変換を行ってください。";
const char* const kCardOfAnotherCatalogMessage =
    "カードのデータが変換済みデータと一致しません。このカードに変換したカタログで作業してください";

bool cardHoldsAnotherCatalog(const fs::path& cardTree, const WorkTree& work) {
    std::error_code ec;
    for (const TreeFile* file : kCatalogFiles) {
        const fs::path onCard = treePath(cardTree, *file);
        if (!fs::is_regular_file(onCard, ec)) continue;
        const fs::path inWork = treePath(work.root(), *file);
        if (!fs::is_regular_file(inWork, ec) || readFile(onCard) != readFile(inWork)) return true;
    }
    return false;
}

} // namespace vesk
