/*
 * Makes card folders by running the command line tool through the shell, so a test works on what
 * the program itself wrote. sampleSource prepares the input, convertCard turns it into a card
 * through runCli, and loadCard reads a card's files into memory. The folder given to runCli must
 * already exist, because the shell opens the out and err files there; sampleSource creates it.
 */
#include "tests/cardcheck/CardFixture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

namespace vesk::test {

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

CliOutcome runCli(const fs::path& dir, const std::string& args) {
    const std::string cmd = quoted(VESK_CLI_PATH) + " " + args + " >" + quoted(dir / "out") + " 2>" +
                            quoted(dir / "err") + " </dev/null";
    const int raw = std::system(cmd.c_str());
    // A shell that did not exit normally gives -1, outside the 0 to 255 of real exit codes.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
}

fs::path sampleSource(const fs::path& dir, const std::string& skipDays) {
    const fs::path source = dir / "source";
    fs::create_directories(dir);
    fs::copy(sourceDir() / "samples" / "catalog", source, fs::copy_options::recursive);
    // Each character is one day's digit: "13" removes C88ROM1.TXT and C88ROM3.TXT.
    for (char d : skipDays) fs::remove(source / "CDATA" / (std::string("C88ROM") + d + ".TXT"));
    return source;
}

fs::path convertCard(const fs::path& dir, const fs::path& source, const std::string& name, const std::string& type) {
    const CliOutcome o = runCli(dir, "convert " + quoted(source) + " " + quoted(dir / name) + " --type " + type +
                                         " --work " + quoted(dir / "work"));
    if (o.status != 0) ADD_FAILURE() << "convert --type " << type << " failed: " << o.err;
    return dir / name / "VESK_DS";
}

MemoryCard loadCard(const fs::path& root) {
    MemoryCard card;
    const DiskCard disk(root);
    for (const auto& [name, size] : disk.list().files) card.files[name] = disk.read(name);
    return card;
}

} // namespace vesk::test
