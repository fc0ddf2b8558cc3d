#pragma once
// What the colour editor asks the user: the shared beep and message boxes plus the colour,
// open and save dialogs. Real implementation: QtEditorPrompts; tests use a scripted one.
#include <filesystem>
#include <optional>
#include <string>

#include "colour_editor/CheckColours.h"
#include "common/prompts.h"

namespace pellaro {

struct FileDialogOptions {
    std::string title;
    // Pairs "description|pattern|description|pattern..."; empty = every file.
    std::string filter;
    // Added to a typed name that has no extension.
    std::string defaultSuffix;
    // File name put into the name box before the dialog opens.
    std::string initialName;
    // Save dialogs: ask before replacing an existing file.
    bool askOverwrite = false;
};

// The answer to a question with the buttons はい, いいえ and キャンセル.
enum class SaveAnswer { Yes, No, Cancel };

class EditorPrompts : public vesk::Prompts {
public:
    // A question box (question icon) with the buttons はい, いいえ and キャンセル.
    virtual SaveAnswer askYesNoCancel(const std::string& text) = 0;
    // The colour dialog, fully expanded with the custom colours shown, preset with initial.
    // The chosen colour, or nothing when the user cancels.
    virtual std::optional<ColourValue> chooseColour(ColourValue initial) = 0;
    // The chosen file, or nothing when the user cancels.
    virtual std::optional<std::filesystem::path> openFile(const FileDialogOptions& options) = 0;
    virtual std::optional<std::filesystem::path> saveFile(const FileDialogOptions& options) = 0;
};

} // namespace pellaro
