/*
 * Turns Qt text into a path by way of UTF-8.
 */
#include "qtapp/QtPaths.h"

#include "common/PathText.h"

namespace vesk::qtapp {

std::filesystem::path toPath(const QString& text) { return pathFromText(text.toStdString()); }

} // namespace vesk::qtapp
