// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminationSignals.h"

#include <QCoreApplication>

namespace platform {

void quitOnTerminationSignals() {}

} // namespace platform
