#include "common/WorkTree.h"

#include "common/WorkTreeLocation.h"

namespace vesk {

WorkTree defaultWorkTree(const fs::path& executableFolder) { return WorkTree(defaultWorkTreeRoot(executableFolder)); }

} // namespace vesk
