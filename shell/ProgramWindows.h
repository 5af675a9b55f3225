// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows, each reachable through its program-wide reference from the moment it is
// made until this goes, and wired to one another. The main window is made at once; the month
// view, the day details and the toast when the user first reaches for them (see
// MainWindow::makeWindows), and the options, about, location search and package information on
// their first use: the first seconds after start need none of them. The program entry makes
// one; so do the long-run check in bench/ and the shell's tests, which drive the same windows.
#pragma once

#include "DayDetailsDialog.h"
#include "MainWindow.h"
#include "MonthView.h"
#include "Toast.h"

#include <memory>

class ProgramWindows final {
public:
    ProgramWindows();
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

private:
    // A window whose reference is set as soon as it is made, so that the windows made after it
    // find it.
    template <class Window> struct Registered {
        template <class... Links>
        explicit Registered(Window*& reference, Links&... links) : window(links...) {
            reference = &window;
        }
        Window window;
    };

public:
    Registered<MainWindow> main{theMainWindow};
    // Made here on the first call, then kept.
    MonthView& monthView();
    DayDetailsDialog& details();
    Toast& toast();

private:
    std::unique_ptr<MonthView> m_monthView;
    std::unique_ptr<DayDetailsDialog> m_details;
    std::unique_ptr<Toast> m_toast;
};
