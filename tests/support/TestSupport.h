#pragma once
// Test doubles and helpers shared by the suites: a temporary folder per test, a recording
// status sink, scripted prompts, file helpers.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "common/AtomicFiles.h"
#include "common/prompts.h"
#include "common/status.h"

namespace vesk::test {

namespace fs = std::filesystem;

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& rel) const { return path_ / rel; }

private:
    fs::path path_;
};

// Restores every process-wide test seam when it goes, also when an assertion ends the test
// early: no fault hook (common/AtomicFiles.h), the real free space and no read-back hook
// (common/TreeCopy.h). Made with a fault hook, it sets that hook for its own scope.
class HookGuard {
public:
    HookGuard() = default;
    explicit HookGuard(FaultHook fault);
    ~HookGuard();
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
};

// Records every call, in order, as text ("caption:...", "log:...", "range:0,12800",
// "pos:100", "text:1.0 MB / 2.0 MB", "pump", "back:1", "show", "clear").
class RecordingStatus : public StatusSink {
public:
    void caption(const std::string& text) override { calls.push_back("caption:" + text); lastCaption = text; }
    void clearLog() override { calls.push_back("clear"); logLines.clear(); }
    void log(const std::string& line) override { calls.push_back("log:" + line); logLines.push_back(line); }
    void progressRange(int mn, int mx) override { calls.push_back("range:" + std::to_string(mn) + "," + std::to_string(mx)); }
    void progressPosition(int p) override { calls.push_back("pos:" + std::to_string(p)); positions.push_back(p); }
    void progressText(const std::string& text) override { calls.push_back("text:" + text); texts.push_back(text); }
    void eventPump() override { calls.push_back("pump"); ++pumps; }
    void backEnabled(bool e) override { calls.push_back(std::string("back:") + (e ? "1" : "0")); back = e; }
    void show() override { calls.push_back("show"); }

    std::vector<std::string> calls;
    std::vector<std::string> logLines;
    std::vector<int> positions;
    std::vector<std::string> texts;  // of progressText
    std::string lastCaption;
    int pumps = 0;
    bool back = true;
};

// Answers confirmations from a script (default Yes) and records every prompt.
class ScriptedPrompts : public Prompts {
public:
    struct Message { MessageIcon icon; std::string text; std::string caption; MessageButtons buttons; };
    void beep() override { ++beeps; }
    bool confirm(const std::string& text, const std::string& caption = {}) override {
        confirmations.push_back(text);
        (void)caption;
        if (answers.empty()) return true;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void message(MessageIcon icon, const std::string& text, const std::string& caption = {},
                 MessageButtons buttons = MessageButtons::Ok) override {
        messages.push_back({icon, text, caption, buttons});
    }

    std::deque<bool> answers;
    std::vector<std::string> confirmations;
    std::vector<Message> messages;
    int beeps = 0;
};

// Whole file as bytes (empty string when missing; use fs::exists to tell).
std::string slurp(const fs::path& p);
// Writes bytes, creating parent folders.
void spit(const fs::path& p, const std::string& bytes);
// UTF-8 text converted to Shift-JIS, for fixtures.
std::string sjis(const std::string& utf8);
// Bytes from a hex string such as "01 01 78 00".
std::string hexBytes(const std::string& hex);
// Hex dump "01 01 78 00" of bytes, for readable assertion failures.
std::string hexOf(const std::string& bytes);
// Every file below a folder with its bytes (relative generic paths), for "unchanged" checks.
std::vector<std::pair<std::string, std::string>> snapshot(const fs::path& dir);
// The repository's root folder.
fs::path sourceDir();
// The tree copy's plan and its writing in one call (common/TreeCopy.h): every file and folder
// below from copied into to, merged with what is there, each file through a temporary file
// and a rename, temporary and lock files left out, synced at the end. Throws FileIoError on
// the first failure.
void copyTree(const fs::path& from, const fs::path& to);

} // namespace vesk::test
