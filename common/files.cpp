/*
 * Reads, writes, finds and copies files for the jobs. New content goes through ReplacingFile: it
 * fills a temporary file in the target's folder, and commit() closes that file and renames it over
 * the target, so a failure before the rename leaves the old target as it was. Lookups list a
 * folder in sorted order and can ignore ASCII case. A shared fault hook can make single steps
 * fail, and a shared list holds saved files that syncDevice still has to flush.
 */
#include "common/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <random>

#include "common/StopRequest.h"
#include "common/errors.h"
#include "platform/SystemFiles.h"
#include "platform/TextPaths.h"

namespace vesk {

namespace {

std::mutex hookMutex;
FaultHook faultHook;

// Files saved without a sync where only single files can be flushed (Windows): syncDevice
// flushes them.
std::mutex unflushedMutex;
std::vector<fs::path> unflushed;

// The hook runs while hookMutex is held, and that mutex is not recursive: a hook must not call
// setFaultHook or any function here that asks injected() again.
bool injected(std::string_view op, const fs::path& target) {
    std::lock_guard<std::mutex> lock(hookMutex);
    return faultHook && faultHook(op, target);
}

std::string tempNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    // The counter separates the files of one process, the process number and the random salt those
    // of different processes. The prefix comes first because isTempFileName knows leftover files
    // by it.
    return std::string(kTempPrefix) + pathText(target.filename()) + "-" + std::to_string(platform::processId()) + "-" +
           std::to_string(salt % 100000) + "-" + std::to_string(counter++);
}

// Only A to Z change. The bytes of other UTF-8 characters lie outside that range and pass through,
// so names in other scripts must match exactly.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// A '?' stands for exactly one byte and there is no '*', so pattern and name must have equal
// length. In a UTF-8 name one kana needs three '?'.
bool wildcardMatch(std::string_view pattern, std::string_view name, bool caseSensitive) {
    if (pattern.size() != name.size()) return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '?') continue;
        const char a = caseSensitive ? pattern[i] : lowerAscii(pattern[i]);
        const char b = caseSensitive ? name[i] : lowerAscii(name[i]);
        if (a != b) return false;
    }
    return true;
}


// Copies the rest of from into to; false with err set on failure.
bool copyFileContent(platform::FileHandle from, platform::FileHandle to, const fs::path& target, bool& injectedFault,
                     int& err) {
    bool systemCopy = true;
    std::vector<char> buffer(1 << 16);
    while (true) {
        if (injected("write", target)) {
            injectedFault = true;
            err = EIO;
            return false;
        }
        long long n;
        if (systemCopy) {
            n = platform::systemCopy(from, to, 1 << 20, err);
            // The switch to copying through memory happens once per call and rewinds neither
            // handle.
            if (n < 0 && err == EOPNOTSUPP) {
                systemCopy = false;  // another file system, an old kernel or none: copy through memory
                continue;
            }
        } else {
            n = platform::readSome(from, buffer.data(), buffer.size(), err);
            // writeSome may take fewer bytes than offered, so the rest is offered again. When the
            // read gave 0 or a negative result this loop does not run, and the tests below end the
            // copy.
            for (long long done = 0; done < n;) {
                const long long w =
                    platform::writeSome(to, buffer.data() + done, static_cast<std::size_t>(n - done), err);
                if (w < 0) return false;
                done += w;
            }
        }
        if (n == 0) return true;
        if (n < 0) return false;
    }
}

} // namespace

ReplacingFile::ReplacingFile(const fs::path& target)
    : target_(target), targetText_(pathText(target)) {
    // A bare file name has no parent path, so "." stands in for it. The temporary file must share
    // the target's folder because a rename cannot move a file between file systems.
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    temp_ = dir / tempNameFor(target);
    throwIfStopRequested();  // a file boundary: nothing of this file is written yet
    if (injected("create", target_)) throw FileIoError("ファイルを作成できません", targetText_);
    int err = 0;
    fd_ = platform::openFile(temp_, platform::OpenFor::NewFile, err);
    if (fd_ == platform::kNoFile)
        throw FileIoError("ファイルを作成できません", targetText_ + " (" + platform::reasonText(err) + ")");
}

ReplacingFile::~ReplacingFile() {
    // An open handle here means commit() was not reached or not finished: the temporary file is
    // dropped and the target stays untouched. After commit() or fail() there is nothing left to
    // do.
    if (fd_ == platform::kNoFile) return;
    platform::closeFile(fd_);
    platform::removeFile(temp_);
}

void ReplacingFile::fail(const char* what, int err) {
    platform::closeFile(fd_);
    // Clearing the handle before the throw keeps the destructor from closing it a second time. An
    // err of 0 leaves the reason out of the message.
    fd_ = platform::kNoFile;
    platform::removeFile(temp_);
    throw FileIoError(what, targetText_ + (err ? std::string(" (") + platform::reasonText(err) + ")" : std::string()));
}

void ReplacingFile::writeOut(std::string_view bytes) {
    std::size_t done = 0;
    // Repeats until everything is written, since one call may write only a part.
    while (done < bytes.size()) {
        if (injected("write", target_)) fail("ファイルに書き込めません", EIO);
        int err = 0;
        const long long n = platform::writeSome(fd_, bytes.data() + done, bytes.size() - done, err);
        if (n < 0) fail("ファイルに書き込めません", err);
        done += static_cast<std::size_t>(n);
    }
}

// Collects small writes into pieces of kFilePiece bytes. Between calls pending_ is always shorter
// than one piece. If it is 10 bytes short of full and 25 arrive, 10 complete the piece, which is
// written, and the other 15 become the new pending_, provided a piece is larger than that.
void ReplacingFile::write(std::string_view bytes) {
    if (!pending_.empty()) {
        const std::size_t take = std::min(kFilePiece - pending_.size(), bytes.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() < kFilePiece) return;
        writeOut(pending_);
        pending_.clear();
    }
    // Whole pieces go out straight from the caller's bytes without passing through pending_; only
    // the remainder is copied.
    for (; bytes.size() >= kFilePiece; bytes.remove_prefix(kFilePiece)) writeOut(bytes.substr(0, kFilePiece));
    pending_.assign(bytes);
}

void ReplacingFile::writeNow(std::string_view bytes) {
    // Bytes held back by write() come first in the file, so they must go out before the new ones.
    // Called with nothing, this just empties pending_, which is how copyFrom and commit use it.
    if (!pending_.empty()) writeOut(pending_);
    pending_.clear();
    for (; !bytes.empty(); bytes.remove_prefix(std::min(bytes.size(), kFilePiece)))
        writeOut(bytes.substr(0, kFilePiece));
}

void ReplacingFile::copyFrom(platform::FileHandle from) {
    // The copy writes to the handle directly, past pending_, so earlier bytes must already be out
    // or they would land behind the copied ones.
    writeNow({});
    bool injectedFault = false;
    int err = 0;
    if (!copyFileContent(from, fd_, target_, injectedFault, err)) fail("ファイルに書き込めません", injectedFault ? EIO : err);
}

// The order matters: all bytes are written, flushed if asked, and the file closed before the
// rename makes it visible under the target's name. A failure at any of these steps removes the
// temporary file and throws.
void ReplacingFile::commit(bool syncFile) {
    writeNow({});
    if (injected("flush", target_)) fail("ファイルに書き込めません", EIO);
    int err = 0;
    if (syncFile && !platform::flushFile(fd_, err)) fail("ファイルに書き込めません", err);
    const platform::FileHandle fd = fd_;
    // From here the destructor does nothing, so each failure below has to remove the temporary
    // file itself.
    fd_ = platform::kNoFile;
    if (!platform::closeWrittenFile(fd, err)) {
        platform::removeFile(temp_);
        throw FileIoError("ファイルに書き込めません", targetText_ + " (" + platform::reasonText(err) + ")");
    }
    const bool hooked = injected("rename", target_);
    // A hooked fault skips the rename, which leaves err without a reason; the message therefore
    // uses EIO in that case.
    if (hooked || !platform::replaceFile(temp_, target_, err)) {
        platform::removeFile(temp_);
        throw FileIoError("ファイルを作成できません", targetText_ + " (" + platform::reasonText(hooked ? EIO : err) + ")");
    }
    if (!syncFile && !platform::flushesVolume()) {
        std::lock_guard<std::mutex> lock(unflushedMutex);
        // The target's name is noted, and only after the rename, because the temporary name no
        // longer exists when syncDevice flushes the file.
        unflushed.push_back(target_);
    }
}

// Normalised for messages, so "a/./b" reads "a/b"; givenText keeps the path as it was written.
std::string pathText(const fs::path& p) { return platform::utf8FromPath(p.lexically_normal()); }

std::string givenText(const fs::path& p) { return platform::utf8FromPath(p); }

fs::path pathFromText(const std::string& utf8) { return platform::pathFromUtf8(utf8); }

std::vector<std::string> folderNames(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) names.push_back(platform::utf8FromPath(it->path().filename()));
    // A missing folder, or a path that is no folder, counts as empty. Other errors throw,
    // including one that stops the listing halfway, so a partial list is never returned.
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw FileIoError("フォルダの内容を読み込めません", pathText(dir) + " (" + ec.message() + ")");
    // Directory order is unspecified; sorting by bytes makes the searches below pick the same
    // entry each time.
    std::sort(names.begin(), names.end());
    return names;
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    const fs::file_status st = fs::status(p, ec);
    if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
        throw FileIoError("フォルダの内容を読み込めません", pathText(p) + " (" + ec.message() + ")");
    return fs::is_directory(st);
}

std::string delimitedText(const fs::path& folder) {
    std::string text = givenText(folder);
    // Adds a separator only where none ends the text: on Linux "a/b" becomes "a/b/", and "a/b/"
    // stays. An empty path becomes a lone separator.
    if (text.empty() || text.back() != fs::path::preferred_separator) text += fs::path::preferred_separator;
    return text;
}

std::string folderText(const fs::path& folder) { return delimitedText(folder.lexically_normal()); }

std::string readFile(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) throw FileNotFoundError(pathText(path));
    // Opening a folder as a stream can succeed on Linux, so it is refused before the open.
    if (fs::is_directory(status)) throw FileIoError("ファイルを読み込めません", pathText(path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileIoError("ファイルを読み込めません", pathText(path));
    std::string data;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    // Some special files, such as those under /proc on Linux, report size 0 yet have content. They
    // are read to their end instead of by size.
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        in.seekg(0, std::ios::beg);
        in.read(data.data(), size);
        if (!in) throw FileIoError("ファイルを読み込めません", pathText(path));
    } else {
        in.seekg(0, std::ios::beg);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return data;
}

// Readers of path find either the old content or all of the new. If a step throws, ReplacingFile
// removes its temporary file.
void saveAtomic(const fs::path& path, std::string_view bytes) {
    ReplacingFile file(path);
    file.writeNow(bytes);
    file.commit();
}

bool isTempFileName(const fs::path& name) {
    return pathText(name.filename()).rfind(std::string(kTempPrefix), 0) == 0;
}

std::optional<fs::path> findEntry(const fs::path& dir, std::string_view name) {
    std::error_code ec;
    const fs::path exact = dir / pathFromText(std::string(name));
    if (fs::exists(exact, ec)) return exact;
    // Without an exact hit, the first name in byte order that matches apart from ASCII case wins:
    // for "date.txt", "DATE.TXT" comes before "Date.txt".
    for (const std::string& n : folderNames(dir))
        if (equalNoCase(n, name)) return dir / pathFromText(n);
    return std::nullopt;
}

// Follows relative part by part, taking the spelling found on disk: if root holds IMG/A.BMP,
// "img//a.bmp" gives root/IMG/A.BMP. Empty parts are skipped. The result need not exist.
fs::path resolveSource(const fs::path& root, std::string_view relative) {
    fs::path current = root;
    bool found = true;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string_view::npos) slash = relative.size();
        const std::string_view part = relative.substr(start, slash - start);
        if (!part.empty()) {
            std::optional<fs::path> hit;
            if (found) hit = findEntry(current, part);
            if (hit) {
                current = *hit;
            } else {
                // After the first part that is not found, the remaining parts are appended as
                // given without searching, so the caller still gets a full path to name in an
                // error.
                found = false;
                current /= pathFromText(std::string(part));
            }
        }
        start = slash + 1;
    }
    return current;
}

std::optional<fs::path> findFirstMatch(const fs::path& dir, std::string_view pattern) {
    const std::vector<std::string> names = folderNames(dir);
    // The exact-case pass covers all names before case is ignored: for "a?.dat", "a2.dat" is
    // chosen although "A1.dat" sorts first. Folders are passed over in both passes.
    for (const std::string& n : names)
        if (wildcardMatch(pattern, n, true) && !isFolder(dir / pathFromText(n))) return dir / pathFromText(n);
    for (const std::string& n : names)
        if (wildcardMatch(pattern, n, false) && !isFolder(dir / pathFromText(n))) return dir / pathFromText(n);
    return std::nullopt;
}

bool makeFolders(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories also returns false when the folder is already there, so its result is not
    // used; what counts is that a folder exists afterwards.
    return !ec && fs::is_directory(dir, ec);
}

void copyFileAtomic(const fs::path& src, const fs::path& dst) {
    int err = 0;
    // The source is opened first, so a missing one is reported before any temporary file is
    // created beside dst.
    const platform::FileHandle from = platform::openFile(src, platform::OpenFor::Reading, err);
    if (from == platform::kNoFile) {
        if (err == ENOENT) throw FileNotFoundError(pathText(src));
        throw FileIoError("ファイルを読み込めません", pathText(src) + " (" + platform::reasonText(err) + ")");
    }
    try {
        ReplacingFile file(dst);
        file.copyFrom(from);
        file.commit();
    } catch (...) {
        platform::closeFile(from);
        throw;
    }
    platform::closeFile(from);
}

std::vector<fs::path> removeTempFilesBelow(const fs::path& root) {
    std::vector<fs::path> removed;
    std::error_code ec;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
    // An error while walking, or a missing root, ends the walk without a throw, and the list holds
    // what was removed up to then.
    for (; !ec && it != end; it.increment(ec)) {
        if (!isTempFileName(it->path().filename())) continue;
        // A separate error code keeps trouble with one entry from ending the whole walk, which
        // stops on ec.
        std::error_code isFile;
        if (!it->is_regular_file(isFile)) continue;
        if (fs::remove(it->path(), isFile)) removed.push_back(it->path());
    }
    return removed;
}

void syncDevice(const fs::path& anyPathOnDevice) {
    if (injected("sync", anyPathOnDevice)) throw FileIoError("ファイルに書き込めません", pathText(anyPathOnDevice));
    int err = 0;
    // Where a whole volume can be flushed, that covers every file on it, and commit() has put
    // nothing on the list.
    if (platform::flushesVolume()) {
        if (!platform::flushVolume(anyPathOnDevice, err))
            throw FileIoError("ファイルに書き込めません", pathText(anyPathOnDevice) + " (" + platform::reasonText(err) + ")");
        return;
    }
    std::vector<fs::path> files;
    {
        std::lock_guard<std::mutex> lock(unflushedMutex);
        // Taking the list over in one step lets the slow flushing run without the lock; files
        // committed meanwhile go onto the fresh list for the next call.
        files.swap(unflushed);
    }
    for (const fs::path& file : files) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;  // removed or replaced by a folder since
        if (!platform::flushFileAt(file, err))
            throw FileIoError("ファイルに書き込めません", pathText(file) + " (" + platform::reasonText(err) + ")");
    }
}

// An empty hook turns fault injection off, since injected() then answers false. The lock lets the
// hook change while other threads write files.
void setFaultHook(FaultHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    faultHook = std::move(hook);
}

} // namespace vesk
