#pragma once
// The run shape of the check list import and export: the question, the job, the closing box.
#include <functional>
#include <string>

#include "common/ErrorText.h"
#include "common/RunResult.h"
#include "common/prompts.h"

namespace vesk {

// Wraps a run's job step (after the question, before the closing box); the window keeps its
// pages disabled meanwhile. It calls the job once and lets its exceptions pass.
using JobGuard = std::function<void(const std::function<void()>& job)>;

// The closing box of a job that ran to its end.
inline constexpr const char* kJobFinishedMessage = "作業が終了しました。";

// The question every run asks before it starts: its source and its destination, each under
// its label ("変換元データのフォルダ", "変換済みデータの保存フォルダ", ...).
std::string startQuestion(const std::string& sourceLabel, const std::string& source, const std::string& destLabel,
                          const std::string& dest);

// Beeps and asks question; on No returns Declined. Otherwise runs job inside guard (when
// set). job returns its refusal text, empty when it ran through. An error that escapes the
// job is shown as an error box in style and returns Failed; a StoppedError (the run's stop
// token, common/StopToken.h) for the close question returns Cancelled with nothing shown,
// any other StoppedError (the "中止" button, a signal) is passed on. A run that ran through or was
// refused ends with a beep and "作業が終了しました。". note, when set, is asked after the job
// (also when it threw): a line it returns follows the text of the closing or error box.
RunResult runConfirmed(Prompts& prompts, ErrorStyle style, const JobGuard& guard, const std::string& question,
                       const std::function<std::string()>& job, const std::function<std::string()>& note = {});

} // namespace vesk
