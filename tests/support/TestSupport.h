#pragma once
// Test doubles and helpers shared by the suites: a temporary folder per test, a recording
// status sink, scripted prompts, file helpers.
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <filesystem>
#include <string>
#include <vector>

#include "common/AtomicFiles.h"
#include "common/Disk.h"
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

// Called before an operation of a save or a copy with its name ("create", "write",
// "flush", "rename", "sync") and its target (the file a temporary file is renamed to; the
// folder for "sync"); true makes the operation fail.
using FaultHook = std::function<bool(std::string_view op, const fs::path& target)>;

// A disk double over another disk (the real one unless given), handed to the run or job a
// test drives: fault sweeps keep running on real files. Before every create, write, flush
// (the close of a written file) and rename of a save or a copy and before every volume sync
// it calls fault, if set; a fault that returns true fails that operation with EIO. It can
// also report a free space of its own (space) and be told of each file the copy reads back,
// just before it is read (readingBack).
class FaultyDisk : public DiskFilter {
public:
    explicit FaultyDisk(FaultHook fault = {}, Disk& inner = realDisk());
    FaultHook fault;
    std::optional<FreeSpace> space;
    std::function<void(const fs::path& target)> readingBack;

    Handle open(const fs::path& path, platform::OpenFor use, int& err) override;
    long long write(Handle file, const char* bytes, std::size_t size, int& err) override;
    long long copy(Handle from, Handle to, std::size_t size, int& err) override;
    bool close(Handle file, int& err) override;
    bool rename(const fs::path& from, const fs::path& to, int& err) override;
    bool freeSpace(const fs::path& folder, FreeSpace& s, int& err) override;
    bool syncVolume(const fs::path& anyPathOnVolume, int& err) override;

private:
    bool fails(std::string_view op, const fs::path& target, int& err);
    fs::path targetOf(Handle file);
    std::mutex mutex_;
    std::map<Handle, fs::path> writing_;  // open temporary files -> their targets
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
