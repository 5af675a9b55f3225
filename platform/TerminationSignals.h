// SPDX-License-Identifier: GPL-3.0-or-later
// Lets the system's polite requests to end (SIGTERM, SIGINT, SIGHUP) end the event loop, so the
// program leaves through its orderly exit instead of dying mid-way.
#pragma once

namespace platform {

// Call once, after the QCoreApplication exists. A no-op where there are no such signals.
void quitOnTerminationSignals();

} // namespace platform
