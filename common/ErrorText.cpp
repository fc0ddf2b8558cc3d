/*
 * Turns a caught exception or a system error number into display text. The exception's dynamic
 * type decides whether its subject is appended, replaced by the caller's own or left out. Error
 * numbers go first through a fixed Japanese table, and what it lacks falls back to the system's
 * wording.
 */
#include "common/ErrorText.h"

#include <cerrno>
#include <new>

#include "common/errors.h"
#include "platform/SystemFiles.h"

namespace vesk {

namespace {

std::string joined(const std::string& message, const std::string& subject, ErrorStyle style) {
    // No separator is left hanging when there is no subject. Otherwise "M" with "a.txt" becomes
    // "M: a.txt" on the console and two lines in a window.
    if (subject.empty()) return message;
    return message + (style == ErrorStyle::Window ? "\n" : ": ") + subject;
}

bool isFieldError(const VeskError& e) {
    return dynamic_cast<const ConvertError*>(&e) || dynamic_cast<const ListIndexError*>(&e);
}

// The Japanese words of the reasons a card gives most; nullptr for the others.
const char* japaneseReason(int err) {
    switch (err) {
    case ENOSPC: return "空き容量が足りません";
    case EROFS: return "書き込みが禁止されています";
    case EACCES:
    case EPERM: return "アクセスが拒否されました";
    case ENOENT: return "ファイルまたはフォルダが見つかりません";
    case EIO: return "入出力エラーが発生しました";
    case ENODEV:
    case ENXIO:
    case ENOTCONN: return "デバイスが見つかりません。取り外された可能性があります";
    case EEXIST: return "同じ名前のファイルまたはフォルダがあります";
    case ENAMETOOLONG: return "名前が長すぎます";
    default: return nullptr;
    }
}

} // namespace

std::string errorText(const std::exception& error, ErrorStyle style) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return kOutOfMemoryMessage;
    const auto* e = dynamic_cast<const VeskError*>(&error);
    if (!e) return error.what();
    if (dynamic_cast<const ConvertError*>(e)) return e->message();
    return joined(e->message(), e->subject(), style);
}

// Errors that are not field errors ignore fieldSubject and take the path of the two-argument form.
std::string errorText(const std::exception& error, ErrorStyle style, const std::string& fieldSubject) {
    const auto* e = dynamic_cast<const VeskError*>(&error);
    if (!e || !isFieldError(*e)) return errorText(error, style);
    return joined(e->message(), fieldSubject, style);
}

std::string reasonText(int err) {
    if (const char* words = japaneseReason(err)) return words;
    return platform::reasonText(err);
}

std::string reasonText(const std::error_code& code) {
    const int err = platform::errnoOf(code);
    // An err of 0 means the code has no errno-style number, so the table is skipped and the code's
    // own category supplies the text.
    if (const char* words = err ? japaneseReason(err) : nullptr) return words;
    return code.message();
}

} // namespace vesk
