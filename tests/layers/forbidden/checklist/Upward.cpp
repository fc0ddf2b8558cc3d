// A check list source reaching up into the catalog converter: the layer check rejects it.
#include "common/files.h"
#include "catalog/CatalogTable.h"
