/*
 * Turns a caught exception into message box text, choosing the form by the exception's dynamic
 * type.
 */
#include "ui/ErrorText.h"

#include "common/errors.h"

namespace vesk::ui {

QString errorText(const std::exception& error) {
    // Tested before VeskError, so a ConvertError never gets the subject line added.
    if (dynamic_cast<const ConvertError*>(&error)) {
        return QString::fromStdString(static_cast<const ConvertError&>(error).message());
    }
    if (const auto* e = dynamic_cast<const VeskError*>(&error)) {
        QString text = QString::fromStdString(e->message());
        if (!e->subject().empty()) text += QStringLiteral("\n") + QString::fromStdString(e->subject());
        return text;
    }
    return QString::fromUtf8(error.what());
}

} // namespace vesk::ui
