/*
 * Builds the message texts of the job errors. Each type hands its text and subject to VeskError,
 * which stores them apart and also joins them for what().
 */
#include "common/errors.h"

#include "common/text.h"

namespace vesk {

namespace {
std::string joined(const std::string& message, const std::string& subject) {
    return subject.empty() ? message : message + ": " + subject;
}
} // namespace

// The base class is initialised before the members, so joined() reads both strings before they are
// moved from. An empty subject adds no colon.
VeskError::VeskError(std::string message, std::string subject)
    : std::runtime_error(joined(message, subject)), message_(std::move(message)), subject_(std::move(subject)) {}

FileNotFoundError::FileNotFoundError(const std::string& path)
    : VeskError("ファイルが見つかりません", path) {}

FileIoError::FileIoError(const std::string& what, const std::string& path) : VeskError(what, path) {}

ConvertError::ConvertError(const std::string& rawText)
    : VeskError("'" + sjisToUtf8(rawText) + "' は整数ではありません", rawText) {}

ListIndexError::ListIndexError(long index, const std::string& subject)
    : VeskError("リストのインデックスが範囲を超えています (" + decimal(index) + ")", subject) {}

FormatError::FormatError(const std::string& what, const std::string& path) : VeskError(what, path) {}

} // namespace vesk
