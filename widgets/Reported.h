// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a window's handler and shows its failure in the program's general error report. Qt's
// frames between a signal (or a show event) and the handler are not built to be unwound by an
// exception, so a failure is caught here, before it would reach them.
//
//     connect(okBtn, &QPushButton::clicked, this, reported(this, &OptionsDialog::save));
#pragma once

#include "ErrorReport.h"

#include <QString>

#include <exception>

template <typename Window> void runReported(Window* window, void (Window::*handler)()) {
    try {
        (window->*handler)();
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("خطای ناشناخته"));
    }
}

template <typename Window> auto reported(Window* window, void (Window::*handler)()) {
    return [window, handler] { runReported(window, handler); };
}
