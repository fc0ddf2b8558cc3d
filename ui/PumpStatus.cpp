#include "ui/PumpStatus.h"

#include <QCoreApplication>

#include "common/StopRequest.h"

namespace vesk::ui {

void PumpStatus::eventPump() {
    QCoreApplication::processEvents();
    throwIfStopRequested();
}

} // namespace vesk::ui
