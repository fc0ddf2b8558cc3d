#include "qtapp/QtPaths.h"

#include "common/files.h"

namespace vesk::qtapp {

std::filesystem::path toPath(const QString& text) { return pathFromText(text.toStdString()); }

} // namespace vesk::qtapp
