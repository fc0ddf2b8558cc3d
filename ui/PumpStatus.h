#pragma once
// The status sink of the check list jobs, which have no status window: it only keeps the
// program responsive at the job's event pumps (the run around it polls its stop token there).
#include "common/status.h"

namespace vesk::ui {

// A job's event pump in the window: handles pending input and repaints (at most every few
// milliseconds).
void pumpEvents();

class PumpStatus : public NullStatus {
public:
    // Handles pending input and repaints.
    void eventPump() override;
};

} // namespace vesk::ui
