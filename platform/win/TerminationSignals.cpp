#include "TerminationSignals.h"

#include <QCoreApplication>

namespace platform {

void quitOnTerminationSignals() {}

} // namespace platform
