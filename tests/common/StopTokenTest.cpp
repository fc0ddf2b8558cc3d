// The stop token: its first request wins with its reason (a signal replaces a window's,
// and outlives a reset); the runs' jobs see it at their
// event pumps (StopPollingStatus) and at their file boundaries (StoppingDisk); a confirmed run
// turns a stop for the close question into Cancelled and passes the others on.
#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

#include "common/AtomicFiles.h"
#include "common/ConfirmedRun.h"
#include "common/StopPollingStatus.h"
#include "common/StopToken.h"
#include "tests/support/TestSupport.h"

using namespace vesk;
using namespace vesk::test;

namespace {

// One request: a signal's number, or a reason of the window.
struct Request {
    std::optional<StopReason> reason;  // unset: requestSignal(signal)
    int signal = 0;
};

void make(StopToken& token, const Request& r) {
    if (r.reason) token.request(*r.reason);
    else token.requestSignal(r.signal);
}

// The StoppedError the token throws, if any.
std::optional<StoppedError> thrownBy(const StopToken& token) {
    try {
        token.throwIfRequested();
    } catch (const StoppedError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST(StopToken, TheFirstRequestWinsWithItsReason) {
    const struct {
        const char* name;
        std::vector<Request> requests;
        bool requested;
        StopReason reason;  // when requested
        int signal;
    } cases[] = {
        {"none", {}, false, StopReason::StopButton, 0},
        {"SIGTERM", {{std::nullopt, 15}}, true, StopReason::Signal, 15},
        {"the stop button", {{StopReason::StopButton}}, true, StopReason::StopButton, 0},
        {"the close question", {{StopReason::CloseQuestion}}, true, StopReason::CloseQuestion, 0},
        // A signal after a window's request is the first signal: it replaces the request.
        {"the button, then SIGINT", {{StopReason::StopButton}, {std::nullopt, 2}}, true, StopReason::Signal, 2},
        {"the close question, then SIGHUP, then SIGTERM",
         {{StopReason::CloseQuestion}, {std::nullopt, 1}, {std::nullopt, 15}}, true, StopReason::Signal, 1},
        {"SIGINT, then the close question", {{std::nullopt, 2}, {StopReason::CloseQuestion}}, true, StopReason::Signal, 2},
        {"SIGHUP, then SIGTERM", {{std::nullopt, 1}, {std::nullopt, 15}}, true, StopReason::Signal, 1},
        {"the button, then the close question", {{StopReason::StopButton}, {StopReason::CloseQuestion}}, true,
         StopReason::StopButton, 0},
        {"a number that is no signal's", {{std::nullopt, 0}, {std::nullopt, -3}}, false, StopReason::StopButton, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StopToken token;
        for (const Request& r : c.requests) make(token, r);
        EXPECT_EQ(token.requested(), c.requested);
        EXPECT_EQ(token.signal(), c.signal);
        const std::optional<StoppedError> stopped = thrownBy(token);
        ASSERT_EQ(stopped.has_value(), c.requested);
        if (c.requested) {
            EXPECT_EQ(token.reason(), c.reason);
            EXPECT_EQ(stopped->reason(), c.reason);
            EXPECT_EQ(stopped->signal(), c.signal);
            EXPECT_EQ(stopped->message(), "中止しました");
            EXPECT_TRUE(stopped->note.empty());
        }
        // Reset forgets a window's request, and the token takes a new first request; a
        // signal's stays (the program is ending), and so does its number.
        token.reset();
        if (c.signal != 0) {
            EXPECT_TRUE(token.requested());
            EXPECT_EQ(token.reason(), StopReason::Signal);
            EXPECT_EQ(token.signal(), c.signal);
            token.requestSignal(c.signal == 15 ? 2 : 15);
            EXPECT_EQ(token.signal(), c.signal) << "a second signal replaced the first";
            continue;
        }
        EXPECT_FALSE(token.requested());
        EXPECT_FALSE(thrownBy(token).has_value());
        token.requestSignal(15);
        EXPECT_EQ(token.reason(), StopReason::Signal);
        EXPECT_EQ(token.signal(), 15);
        // ...which a window's request does not replace, nor a reset forget.
        token.request(StopReason::StopButton);
        token.reset();
        EXPECT_EQ(token.reason(), StopReason::Signal);
        EXPECT_EQ(token.signal(), 15);
    }
    EXPECT_FALSE(StopToken::never().requested());
    EXPECT_FALSE(thrownBy(StopToken::never()).has_value());
}

// The atomic saves on a run's disk poll its token before they begin a file: a stop leaves
// the earlier file and no temporary one. A disk that watches no token, or one whose token is
// not set, does not stop; the disk stops a save on any thread.
TEST(StoppingDisk, TheSavesOnItStopAtTheNextFile) {
    TempDir t;
    const fs::path target = t / "a.dat";
    spit(target, "earlier");
    StopToken set;
    set.requestSignal(2);
    StopToken unset;
    const auto saves = [&](Disk& disk, const std::string& bytes) {
        try {
            saveAtomic(disk, target, bytes);
            return true;
        } catch (const StoppedError& e) {
            EXPECT_EQ(e.signal(), 2);
            return false;
        }
    };

    EXPECT_TRUE(saves(realDisk(), "no token"));
    {
        StoppingDisk stopping(realDisk(), set);
        EXPECT_FALSE(saves(stopping, "stopped"));
        EXPECT_THROW((ReplacingFile{stopping, target}), StoppedError);
        {
            StoppingDisk watching(realDisk(), unset);
            EXPECT_TRUE(saves(watching, "this disk's token is not set"));
        }
        EXPECT_FALSE(saves(stopping, "the stopping disk again"));
        // Another thread: the plain disk saves, the stopping disk stops there too.
        bool savedElsewhere = false, stoppedElsewhere = false;
        std::thread([&] {
            savedElsewhere = saves(realDisk(), "a thread on the plain disk");
            stoppedElsewhere = !saves(stopping, "a thread on the stopping disk");
        }).join();
        EXPECT_TRUE(savedElsewhere);
        EXPECT_TRUE(stoppedElsewhere);
    }
    EXPECT_TRUE(saves(realDisk(), "after the stopping disk"));
    const auto files = snapshot(t.path());
    ASSERT_EQ(files.size(), 1u) << "no temporary file left";
    EXPECT_EQ(files[0].second, "after the stopping disk");
}

TEST(StopPollingStatus, PassesEverythingOnAndPollsAfterEachPump) {
    RecordingStatus inner;
    StopToken stop;
    StopPollingStatus status(inner, stop);
    status.clearLog();
    status.caption("c");
    status.log("l");
    status.progressRange(0, 12);
    status.progressPosition(3);
    status.backEnabled(false);
    status.show();
    status.eventPump();
    EXPECT_EQ(inner.calls, (std::vector<std::string>{"clear", "caption:c", "log:l", "range:0,12", "pos:3", "back:0",
                                                     "show", "pump"}));
    EXPECT_EQ(&status.stop(), &stop);

    stop.request(StopReason::StopButton);
    try {
        status.eventPump();
        ADD_FAILURE() << "the pump did not poll the token";
    } catch (const StoppedError& e) {
        EXPECT_EQ(e.reason(), StopReason::StopButton);
    }
    EXPECT_EQ(inner.pumps, 2) << "the front end's pump comes first";
}

// A stop for the close question is the run's Cancelled, with nothing shown and no closing
// box; the stop button and a signal are passed on for the front end to say.
TEST(ConfirmedRun, AStopForTheCloseQuestionIsCancelledTheOthersArePassedOn) {
    const struct {
        const char* name;
        Request request;
        bool passedOn;
    } cases[] = {
        {"the close question", {StopReason::CloseQuestion}, false},
        {"the stop button", {StopReason::StopButton}, true},
        {"SIGTERM", {std::nullopt, 15}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StopToken stop;
        ScriptedPrompts prompts;
        bool noteAsked = false;
        const auto job = [&]() -> std::string {
            make(stop, c.request);
            stop.throwIfRequested();
            return "not reached";
        };
        const auto note = [&] {
            noteAsked = true;
            return std::string("a note");
        };
        try {
            const RunResult r = runConfirmed(prompts, ErrorStyle::Window, {}, "start?", job, note);
            EXPECT_FALSE(c.passedOn) << "returned";
            EXPECT_EQ(r.outcome, RunOutcome::Cancelled);
            EXPECT_TRUE(r.message.empty());
        } catch (const StoppedError& e) {
            EXPECT_TRUE(c.passedOn) << "passed on";
            EXPECT_EQ(e.reason(), stop.reason());
            EXPECT_EQ(e.signal(), c.request.signal);
        }
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_FALSE(noteAsked);
    }
}
