#include "common/AtomicFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <random>

#include "common/PathText.h"
#include "common/StopToken.h"
#include "common/ErrorText.h"
#include "common/errors.h"
#include "platform/SystemFiles.h"

namespace vesk {

namespace {

std::mutex hookMutex;
FaultHook faultHook;

// Files saved without a sync where only single files can be flushed (Windows): syncDevice
// flushes them.
std::mutex unflushedMutex;
std::vector<fs::path> unflushed;

bool injected(std::string_view op, const fs::path& target) {
    std::lock_guard<std::mutex> lock(hookMutex);
    return faultHook && faultHook(op, target);
}

std::string tempNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    return std::string(kTempPrefix) + pathText(target.filename()) + "-" + std::to_string(platform::processId()) + "-" +
           std::to_string(salt % 100000) + "-" + std::to_string(counter++);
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
            if (n < 0 && err == EOPNOTSUPP) {
                systemCopy = false;  // another file system, an old kernel or none: copy through memory
                continue;
            }
        } else {
            n = platform::readSome(from, buffer.data(), buffer.size(), err);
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
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    temp_ = dir / tempNameFor(target);
    pollStopAtFileBoundary();  // a file boundary: nothing of this file is written yet
    if (injected("create", target_)) throw FileIoError("ファイルを作成できません", targetText_);
    int err = 0;
    fd_ = platform::openFile(temp_, platform::OpenFor::NewFile, err);
    if (fd_ == platform::kNoFile)
        throw FileIoError("ファイルを作成できません", targetText_ + " (" + reasonText(err) + ")");
}

ReplacingFile::~ReplacingFile() {
    if (fd_ == platform::kNoFile) return;
    platform::closeFile(fd_);
    platform::removeFile(temp_);
}

void ReplacingFile::fail(const char* what, int err) {
    platform::closeFile(fd_);
    fd_ = platform::kNoFile;
    platform::removeFile(temp_);
    throw FileIoError(what, targetText_ + (err ? std::string(" (") + reasonText(err) + ")" : std::string()));
}

void ReplacingFile::writeOut(std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (injected("write", target_)) fail("ファイルに書き込めません", EIO);
        int err = 0;
        const long long n = platform::writeSome(fd_, bytes.data() + done, bytes.size() - done, err);
        if (n < 0) fail("ファイルに書き込めません", err);
        done += static_cast<std::size_t>(n);
        written_ += static_cast<std::uintmax_t>(n);
    }
}

void ReplacingFile::sync(bool whole) {
    // Write-behind: the bytes written since the last call are started, and those started
    // before are waited for (whole: these too). Only the data: the file's name and size reach
    // the device with the volume's sync (syncDevice), which costs one flush rather than one
    // per file.
    int err = 0;
    const std::uintmax_t before = started_;
    if (!platform::startFlushRange(fd_, started_, written_ - started_, err)) fail("ファイルに書き込めません", err);
    started_ = written_;
    const std::uintmax_t upTo = whole ? written_ : before;
    if (!platform::waitFlushRange(fd_, kept_, upTo - kept_, err)) fail("ファイルに書き込めません", err);
    kept_ = upTo;
}

std::uintmax_t ReplacingFile::keepWritten() {
    writeNow({});
    sync(false);
    return kept_;
}

void ReplacingFile::write(std::string_view bytes) {
    if (!pending_.empty()) {
        const std::size_t take = std::min(kFilePiece - pending_.size(), bytes.size());
        pending_.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (pending_.size() < kFilePiece) return;
        writeOut(pending_);
        pending_.clear();
    }
    for (; bytes.size() >= kFilePiece; bytes.remove_prefix(kFilePiece)) writeOut(bytes.substr(0, kFilePiece));
    pending_.assign(bytes);
}

void ReplacingFile::writeNow(std::string_view bytes) {
    if (!pending_.empty()) writeOut(pending_);
    pending_.clear();
    for (; !bytes.empty(); bytes.remove_prefix(std::min(bytes.size(), kFilePiece)))
        writeOut(bytes.substr(0, kFilePiece));
}

void ReplacingFile::copyFrom(platform::FileHandle from) {
    writeNow({});
    bool injectedFault = false;
    int err = 0;
    if (!copyFileContent(from, fd_, target_, injectedFault, err)) fail("ファイルに書き込めません", injectedFault ? EIO : err);
}

void ReplacingFile::commit(bool syncFile) {
    writeNow({});
    if (injected("flush", target_)) fail("ファイルに書き込めません", EIO);
    int err = 0;
    if (syncFile) sync(true);
    const platform::FileHandle fd = fd_;
    fd_ = platform::kNoFile;
    if (!platform::closeWrittenFile(fd, err)) {
        platform::removeFile(temp_);
        throw FileIoError("ファイルに書き込めません", targetText_ + " (" + reasonText(err) + ")");
    }
    const bool hooked = injected("rename", target_);
    if (hooked || !platform::replaceFile(temp_, target_, err)) {
        platform::removeFile(temp_);
        throw FileIoError("ファイルを作成できません", targetText_ + " (" + reasonText(hooked ? EIO : err) + ")");
    }
    if (!syncFile && !platform::flushesVolume()) {
        std::lock_guard<std::mutex> lock(unflushedMutex);
        unflushed.push_back(target_);
    }
}

std::string readFile(const fs::path& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec || !fs::exists(status)) throw FileNotFoundError(pathText(path));
    if (fs::is_directory(status)) throw FileIoError("ファイルを読み込めません", pathText(path));
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileIoError("ファイルを読み込めません", pathText(path));
    std::string data;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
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

void saveAtomic(const fs::path& path, std::string_view bytes) {
    ReplacingFile file(path);
    file.writeNow(bytes);
    file.commit();
}

bool isTempFileName(const fs::path& name) {
    return pathText(name.filename()).rfind(std::string(kTempPrefix), 0) == 0;
}

void copyFileAtomic(const fs::path& src, const fs::path& dst) {
    int err = 0;
    const platform::FileHandle from = platform::openFile(src, platform::OpenFor::Reading, err);
    if (from == platform::kNoFile) {
        if (err == ENOENT) throw FileNotFoundError(pathText(src));
        throw FileIoError("ファイルを読み込めません", pathText(src) + " (" + reasonText(err) + ")");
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
    for (; !ec && it != end; it.increment(ec)) {
        if (!isTempFileName(it->path().filename())) continue;
        std::error_code isFile;
        if (!it->is_regular_file(isFile)) continue;
        if (fs::remove(it->path(), isFile)) removed.push_back(it->path());
    }
    return removed;
}

void syncDevice(const fs::path& anyPathOnDevice) {
    if (injected("sync", anyPathOnDevice)) throw FileIoError("ファイルに書き込めません", pathText(anyPathOnDevice));
    int err = 0;
    if (platform::flushesVolume()) {
        if (!platform::flushVolume(anyPathOnDevice, err))
            throw FileIoError("ファイルに書き込めません", pathText(anyPathOnDevice) + " (" + reasonText(err) + ")");
        return;
    }
    std::vector<fs::path> files;
    {
        std::lock_guard<std::mutex> lock(unflushedMutex);
        files.swap(unflushed);
    }
    for (const fs::path& file : files) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;  // removed or replaced by a folder since
        if (!platform::flushFileAt(file, err))
            throw FileIoError("ファイルに書き込めません", pathText(file) + " (" + reasonText(err) + ")");
    }
}

void setFaultHook(FaultHook hook) {
    std::lock_guard<std::mutex> lock(hookMutex);
    faultHook = std::move(hook);
}

} // namespace vesk
