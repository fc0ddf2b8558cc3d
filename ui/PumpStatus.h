#pragma once
// The status sink of the check list jobs, which have no status window: it only keeps the
// program responsive at the job's event pumps and stops the job when the user asked.
#include "common/status.h"

namespace vesk::ui {

// A job's event pump in the window: handles pending input and repaints (at most every few
// milliseconds), then throws StoppedError once a stop was requested.
void pumpEvents();

class PumpStatus : public NullStatus {
public:
    // Handles pending input and repaints; throws StoppedError once a stop was requested.
    void eventPump() override;
};

} // namespace vesk::ui
