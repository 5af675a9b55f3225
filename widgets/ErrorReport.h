// SPDX-License-Identifier: GPL-3.0-or-later
// The one general error report: an exception that reaches the event loop is shown to the user
// in a message box, the operation it broke off stays broken off, and the program goes on.
#pragma once

#include <QApplication>

class QString;

class DayluneApplication final : public QApplication {
public:
    DayluneApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows `message` in a message box that does not block: the alarms and timers keep running
// while it waits for its OK. Errors that arrive as signals (the audio player's) come here too.
void reportError(const QString& message);

// As reportError, once in the program's run for each message: a package that cannot be read is
// met at every alarm, every month shown and every day opened, and one box says it.
void reportErrorOnce(const QString& message);
