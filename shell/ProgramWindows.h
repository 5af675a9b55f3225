// SPDX-License-Identifier: GPL-3.0-or-later
// The windows the program makes at start, once each and in this order (main window, month view,
// day details, toast), each reachable through its program-wide reference from the moment it is
// made until this goes, and wired to one another. The windows the first seconds do not need
// (options, about, and from the options the location search and the package information) are
// made on their first use and kept from then on. The program entry makes one; so does the
// long-run check in bench/, which drives the same windows.
#pragma once

#include "caFace.h"
#include "dateDetails.h"
#include "main.h"
#include "messageBox.h"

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
    Registered<TmainFrm> main{mainFrm};
    Registered<TcaFaceFrm> monthView{caFaceFrm};
    Registered<TdateDetailsFrm> details{dateDetailsFrm, main.window};
    Registered<TmessageBoxFrm> toast{messageBoxFrm};
};
