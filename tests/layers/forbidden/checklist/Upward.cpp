// A check list source reaching up into the catalog converter: the layer check rejects it.
#include "common/PathText.h"
#include "catalog/CatalogTable.h"
