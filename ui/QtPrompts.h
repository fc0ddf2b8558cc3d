#pragma once
// The prompts of the wizard: Qt message boxes and the system beep.
#include "common/prompts.h"

class QWidget;

namespace vesk::ui {

class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    // The window the boxes are modal to.
    void setParent(QWidget* parent) { parent_ = parent; }

    void beep() override;
    bool confirm(const std::string& text, const std::string& caption = {}) override;
    void message(MessageIcon icon, const std::string& text, const std::string& caption = {},
                 MessageButtons buttons = MessageButtons::Ok) override;

private:
    QWidget* parent_;
};

} // namespace vesk::ui
