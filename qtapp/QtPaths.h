#pragma once
// A path typed or chosen in a Qt program, as the file system takes it.
#include <QString>
#include <filesystem>

namespace vesk::qtapp {

// The text of a line edit or a file dialog as a path (through pathFromText, the one place
// text becomes a path).
std::filesystem::path toPath(const QString& text);

} // namespace vesk::qtapp
