/*
 * Takes a job from question to closing box and turns how it ended into a RunResult, with a guard
 * around the job and an optional note under the box text.
 */
#include "common/ConfirmedRun.h"

#include "common/StopToken.h"
#include "common/errors.h"

namespace vesk {

RunResult runConfirmed(Prompts& prompts, ErrorStyle style, const JobGuard& guard, const std::string& question,
                       const std::function<std::string()>& job, const std::function<std::string()>& note) {
    // The note is fetched only when a box text is built, so it can tell what the job did.
    const auto withNote = [&](std::string text) {
        const std::string line = note ? note() : std::string();
        return line.empty() ? text : text + "\n" + line;
    };
    prompts.beep();
    if (!prompts.confirm(question)) return {RunOutcome::Declined, {}};

    std::string refusal;
    try {
        // The job's text leaves through refusal because the guard's step returns nothing. A guard
        // that skipped the step would leave it empty, which counts as Done.
        const auto step = [&] { refusal = job(); };
        if (guard) guard(step);
        else step();
    } catch (const StoppedError& stopped) {
        // The window is closing: nothing more is shown. Other stops are the front end's to say.
        if (stopped.reason() == StopReason::CloseQuestion) return {RunOutcome::Cancelled, {}};
        throw;
    } catch (const std::exception& e) {
        const std::string text = withNote(errorText(e, style));
        prompts.message(MessageIcon::Error, text);
        return {RunOutcome::Failed, text};
    }

    prompts.beep();
    prompts.message(MessageIcon::Information, withNote(kJobFinishedMessage));
    // A refused job has shown the finished box too; only the result tells the two apart.
    if (!refusal.empty()) return {RunOutcome::Refused, refusal};
    return {RunOutcome::Done, {}};
}

std::string startQuestion(const std::string& sourceLabel, const std::string& source, const std::string& destLabel,
                          const std::string& dest) {
    return "以下の設定でデータ作成作業を開始します。よろしいですか？\r\n\r\n" + sourceLabel + "\r\n" + source + "\r\n\r\n" +
           destLabel + "\r\n" + dest;
}

} // namespace vesk
