#include "ui/PumpStatus.h"

#include <QCoreApplication>

#include "common/errors.h"

namespace vesk::ui {

void PumpStatus::eventPump() {
    QCoreApplication::processEvents();
    if (cancelled_()) throw CancelledError();
}

} // namespace vesk::ui
