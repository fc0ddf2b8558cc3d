// The catalog converter's writers of the empty check, memo and purchase files of a day.
#include "catalog/Form_DefMake.h"
#include "cardformat/CheckFiles.h"
#include "common/AtomicFiles.h"

namespace vesk {

void TDefMake::WriteCheckFile(const CatalogTable& /*table*/, const fs::path& path) {
    saveAtomic(disk_, path, buildCheckFile({}, kConversionCheckSlots));
}

void TDefMake::WriteMemoFile(const CatalogTable& table, const fs::path& path) {
    saveAtomic(disk_, path, buildEmptyMemoFile(table.size()));
}

void TDefMake::WritePurchaseFile(const CatalogTable& table, const fs::path& path) {
    saveAtomic(disk_, path, buildEmptyPurchaseFile(table.size()));
}

} // namespace vesk
