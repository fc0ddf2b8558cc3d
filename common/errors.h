#pragma once
// Error types of the jobs. Each carries the program's own message text (shown to the user
// as it stands) and the path or text concerned.
#include <stdexcept>
#include <string>

namespace vesk {

class VeskError : public std::runtime_error {
public:
    VeskError(std::string message, std::string subject = {});
    // The program's message text, UTF-8, without the subject.
    const std::string& message() const { return message_; }
    // The file path or the text the error is about (may be empty).
    const std::string& subject() const { return subject_; }

private:
    std::string message_;
    std::string subject_;
};

// A source file that does not exist: "ファイルが見つかりません".
class FileNotFoundError : public VeskError {
public:
    explicit FileNotFoundError(const std::string& path);
};

// A file that exists but cannot be read, or cannot be written/renamed.
class FileIoError : public VeskError {
public:
    FileIoError(const std::string& what, const std::string& path);
};

// A numeric field that does not parse: "'%s' は整数ではありません" with the text (shown
// converted from Shift-JIS for display). The subject holds the raw bytes.
class ConvertError : public VeskError {
public:
    explicit ConvertError(const std::string& rawText);
};

// A field beyond the last cell of a row: "リストのインデックスが範囲を超えています (%d)".
class ListIndexError : public VeskError {
public:
    explicit ListIndexError(long index, const std::string& subject = {});
};

// A file read back from the work tree or a memory card whose contents do not fit its
// format (a count beyond its size, a record past its end, ...).
class FormatError : public VeskError {
public:
    FormatError(const std::string& what, const std::string& path);
};

} // namespace vesk
