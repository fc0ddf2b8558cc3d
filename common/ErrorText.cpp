#include "common/ErrorText.h"

#include <new>

#include "common/errors.h"

namespace vesk {

namespace {

std::string joined(const std::string& message, const std::string& subject, ErrorStyle style) {
    if (subject.empty()) return message;
    return message + (style == ErrorStyle::Window ? "\n" : ": ") + subject;
}

bool isFieldError(const VeskError& e) {
    return dynamic_cast<const ConvertError*>(&e) || dynamic_cast<const ListIndexError*>(&e);
}

} // namespace

std::string errorText(const std::exception& error, ErrorStyle style) {
    if (dynamic_cast<const std::bad_alloc*>(&error)) return kOutOfMemoryMessage;
    const auto* e = dynamic_cast<const VeskError*>(&error);
    if (!e) return error.what();
    if (dynamic_cast<const ConvertError*>(e)) return e->message();
    return joined(e->message(), e->subject(), style);
}

std::string errorText(const std::exception& error, ErrorStyle style, const std::string& fieldSubject) {
    const auto* e = dynamic_cast<const VeskError*>(&error);
    if (!e || !isFieldError(*e)) return errorText(error, style);
    return joined(e->message(), fieldSubject, style);
}

} // namespace vesk
