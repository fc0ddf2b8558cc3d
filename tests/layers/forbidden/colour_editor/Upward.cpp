// pellaro reaching into a converter: the layer check rejects it.
#include "common/prompts.h"
#include "checklist/ImportRun.h"
