/*
 * Places the default work tree in a DATA folder beside the executable.
 */
#include "common/WorkTree.h"

namespace vesk {

WorkTree defaultWorkTree(const fs::path& executableFolder) { return WorkTree(executableFolder / "DATA"); }

} // namespace vesk
