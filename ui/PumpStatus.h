#pragma once
// The status sink of the check list jobs, which have no status window: it only keeps the
// program responsive at the job's event pumps and stops the job when the user closed it.
#include <functional>

#include "common/status.h"

namespace vesk::ui {

class PumpStatus : public NullStatus {
public:
    explicit PumpStatus(std::function<bool()> cancelled) : cancelled_(std::move(cancelled)) {}
    // Handles pending input and repaints; throws CancelledError once the user closed the program.
    void eventPump() override;

private:
    std::function<bool()> cancelled_;
};

} // namespace vesk::ui
