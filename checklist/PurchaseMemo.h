#pragma once
// The memo text the export writes for a check: the visit mark, one text per purchase entry
// and the total, with the CSV memo field's line breaks (backslash and n).
#include <cstdint>
#include <string>

#include "cardformat/CheckFiles.h"

namespace vesk {

// record may be null (a check whose circle has no purchase record). Shift-JIS bytes.
std::string purchaseMemo(uint8_t flags, const PurchaseRecord* record);

} // namespace vesk
