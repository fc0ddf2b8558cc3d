/*
 * Runs vesk-cli.exe with its output and error streams sent to two files in the given folder, waits
 * for it to end, then reads both back beside the exit status. The other functions copy the sample
 * catalog as input and turn a folder tree into a map, so that the results of two runs can be
 * compared with ==.
 */
#include "tests/windows/CliProcess.h"

#include <gtest/gtest.h>

#include "platform/TextPaths.h"

// Last: windows.h defines far and near, names the project's headers use.
#include <windows.h>

namespace vesk::test {

namespace {

std::wstring quotedArgument(const std::wstring& a) { return L"\"" + a + L"\""; }

} // namespace

CliOutcome runCli(const fs::path& dir, const std::vector<std::string>& args) {
    std::wstring command = quotedArgument(platform::pathFromUtf8(VESK_CLI_PATH).wstring());
    for (const std::string& a : args) command += L" " + quotedArgument(platform::pathFromUtf8(a).wstring());
    // TRUE makes the two file handles inheritable; the child gets them only because CreateProcessW
    // is also told to inherit.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const fs::path outFile = dir / "cli.out", errFile = dir / "cli.err";
    HANDLE out = CreateFileW(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    HANDLE err = CreateFileW(errFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = out;
    start.hStdError = err;
    PROCESS_INFORMATION process{};
    CliOutcome outcome;
    // CreateProcessW may write into the command line, so it needs a modifiable buffer.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) {
        ADD_FAILURE() << "vesk-cli.exe does not start: " << GetLastError();
        // The status starts at 0, which would read as success though nothing ran.
        outcome.status = 999;
    } else {
        WaitForSingleObject(process.hProcess, INFINITE);
        GetExitCodeProcess(process.hProcess, &outcome.status);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    // Closed only after the child has its own inherited copies.
    CloseHandle(out);
    CloseHandle(err);
    outcome.out = test::slurp(outFile);
    outcome.err = test::slurp(errFile);
    return outcome;
}

fs::path copySample(const fs::path& to) {
    fs::copy(test::sourceDir() / "samples" / "catalog", to, fs::copy_options::recursive);
    return to;
}

std::string text(const fs::path& p) { return platform::utf8FromPath(p); }

std::map<std::string, std::string> treeBytes(const fs::path& root) {
    std::map<std::string, std::string> files;
    // Keys are relative to root, so trees in different places can compare equal; empty folders
    // leave no entry.
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[text(fs::relative(e.path(), root))] = test::slurp(e.path());
    return files;
}

} // namespace vesk::test
