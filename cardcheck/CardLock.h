#pragma once
// A shared hold on a card's lock file while the card is only read (check, preview). A run
// that writes the card holds the same file's advisory lock (flock) exclusively; while it
// does, the reader is refused instead of reading half-written files.
#include <filesystem>

namespace vesk {

inline constexpr const char* kLockFileName = ".vesk-lock";

class SharedCardLock {
public:
    // Takes the lock when <folder>/.vesk-lock exists (nothing to take otherwise). A lock held
    // by a writer: VeskError "別の作業がこのフォルダを使用中です" naming the folder.
    explicit SharedCardLock(const std::filesystem::path& folder);
    ~SharedCardLock();
    SharedCardLock(const SharedCardLock&) = delete;
    SharedCardLock& operator=(const SharedCardLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace vesk
