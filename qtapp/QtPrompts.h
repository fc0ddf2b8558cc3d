#pragma once
// The prompts of both Qt programs: Qt message boxes and the system beep. pellaro's editor
// prompts show their boxes through one of these.
#include <QPointer>
#include <QWidget>

#include "common/prompts.h"

namespace vesk::qtapp {

// The answer to a question with Yes, No and Cancel (Esc is Cancel).
enum class YesNoCancel { Yes, No, Cancel };

class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    // The window the boxes are modal to (may be set after the window is made).
    void setParent(QWidget* parent) { parent_ = parent; }

    void beep() override;
    bool confirm(const std::string& text, const std::string& caption = {}) override;
    void message(MessageIcon icon, const std::string& text, const std::string& caption = {},
                 MessageButtons buttons = MessageButtons::Ok) override;
    YesNoCancel askYesNoCancel(const std::string& text, const std::string& caption = {});

private:
    QPointer<QWidget> parent_;
};

} // namespace vesk::qtapp
