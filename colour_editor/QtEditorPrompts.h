#pragma once
// The editor's prompts on screen: the message boxes and beep both Qt programs share
// (qtapp/QtPrompts), QColorDialog, QFileDialog.
#include <QPointer>
#include <QWidget>

#include "colour_editor/EditorPrompts.h"
#include "qtapp/QtPrompts.h"

namespace pellaro {

class QtEditorPrompts : public EditorPrompts {
public:
    // Dialogs open modal over this window (may be set after the window is made).
    void setParentWidget(QWidget* parent) {
        parent_ = parent;
        boxes_.setParent(parent);
    }

    void beep() override;
    bool confirm(const std::string& text, const std::string& caption = {}) override;
    void message(vesk::MessageIcon icon, const std::string& text, const std::string& caption = {},
                 vesk::MessageButtons buttons = vesk::MessageButtons::Ok) override;
    SaveAnswer askYesNoCancel(const std::string& text) override;
    std::optional<ColourValue> chooseColour(ColourValue initial) override;
    std::optional<std::filesystem::path> openFile(const FileDialogOptions& options) override;
    std::optional<std::filesystem::path> saveFile(const FileDialogOptions& options) override;

private:
    QPointer<QWidget> parent_;
    vesk::qtapp::QtPrompts boxes_;
};

// "text|pattern|text|pattern" as Qt name filters "text (pattern)".
QStringList qtNameFilters(const std::string& filter);

} // namespace pellaro
