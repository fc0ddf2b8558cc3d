/*
 * Stands in for the user: each prompt is recorded, and the ones that need a choice are answered
 * from queues that the test fills beforehand. Answers are taken from the front, one per dialog, so
 * their order must match the order in which the dialogs open. An empty queue cancels and never
 * blocks.
 */
#pragma once
// The colour editor's prompts for tests: scripted dialog answers, every prompt recorded.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "colour_editor/EditorPrompts.h"

namespace pellaro::test {

class ScriptedEditorPrompts : public EditorPrompts {
public:
    struct Message {
        vesk::MessageIcon icon;
        std::string text;
    };

    void beep() override { ++beeps; }
    bool confirm(const std::string& text, const std::string&) override {
        confirmations.push_back(text);
        // Confirmations have no script; they are recorded and accepted.
        return true;
    }
    void message(vesk::MessageIcon icon, const std::string& text, const std::string&,
                 vesk::MessageButtons) override {
        messages.push_back({icon, text});
    }
    SaveAnswer askYesNoCancel(const std::string& text) override {
        questions.push_back(text);
        // An unexpected question is cancelled, which keeps the window open.
        if (saveQuestionAnswers.empty()) return SaveAnswer::Cancel;
        const SaveAnswer answer = saveQuestionAnswers.front();
        saveQuestionAnswers.pop_front();
        return answer;
    }
    // Each dialog takes the next scripted answer; an empty script means the user cancels.
    std::optional<ColourValue> chooseColour(ColourValue initial) override {
        // Recorded before the answer is taken, so cancelled dialogs are counted too.
        colourPresets.push_back(initial);
        return next(colours);
    }
    std::optional<std::filesystem::path> openFile(const FileDialogOptions& options) override {
        openDialogs.push_back(options);
        return next(openAnswers);
    }
    std::optional<std::filesystem::path> saveFile(const FileDialogOptions& options) override {
        saveDialogs.push_back(options);
        return next(saveAnswers);
    }

    std::deque<SaveAnswer> saveQuestionAnswers;  // empty: キャンセル
    // A nullopt entry cancels that one dialog, so a cancel can stand between two choices.
    std::deque<std::optional<ColourValue>> colours;
    std::deque<std::optional<std::filesystem::path>> openAnswers;
    std::deque<std::optional<std::filesystem::path>> saveAnswers;

    std::vector<ColourValue> colourPresets;
    std::vector<FileDialogOptions> openDialogs;
    std::vector<FileDialogOptions> saveDialogs;
    std::vector<std::string> confirmations;
    std::vector<std::string> questions;
    std::vector<Message> messages;
    int beeps = 0;

private:
    template <class T>
    static std::optional<T> next(std::deque<std::optional<T>>& script) {
        if (script.empty()) return std::nullopt;
        // Copied first, because pop_front destroys the element.
        auto answer = script.front();
        script.pop_front();
        return answer;
    }
};

} // namespace pellaro::test
