#pragma once
// Constant Shift-JIS texts of the event definition files.
#include <string_view>

namespace vesk {

// "ジャンル未設定": name of the default genre record (code 0).
inline constexpr std::string_view kGenreNotSet = "\x83\x57\x83\x83\x83\x93\x83\x8B\x96\xA2\x90\xDD\x92\xE8";

// "月火水木金土日": weekday names Monday to Sunday, two bytes each.
inline constexpr std::string_view kWeekdays = "\x8C\x8E\x89\xCE\x90\x85\x96\xD8\x8B\xE0\x93\x79\x93\xFA";

} // namespace vesk
