#include "ui/PumpStatus.h"

#include <chrono>

#include <QCoreApplication>

namespace vesk::ui {

namespace {

// A job calls its event pump thousands of times (every hundred rows, every space of a hall
// layout); handling events costs the same whether any are pending or not. Events are
// handled when this much time has passed since the last time, which keeps the window
// painted and answering (a frame's time) without slowing the job.
constexpr std::chrono::milliseconds kPumpInterval{10};

} // namespace

void pumpEvents() {
    static std::chrono::steady_clock::time_point last;
    const auto now = std::chrono::steady_clock::now();
    if (now - last >= kPumpInterval) {
        QCoreApplication::processEvents();
        last = std::chrono::steady_clock::now();
    }
}

void PumpStatus::eventPump() { pumpEvents(); }

} // namespace vesk::ui
