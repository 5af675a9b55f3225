// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows, made once each and in the program's order (main window, month view,
// options, about, day details, toast, location search, package information), each reachable
// through its program-wide reference from the moment it is made until this goes. The program
// entry makes one; so does the long-run check in bench/, which drives the same windows.
#pragma once

#include "Options.h"
#include "about.h"
#include "caFace.h"
#include "dateDetails.h"
#include "eventsDB.h"
#include "internetSearch.h"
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
    Registered<ToptionsFrm> options{optionsFrm, main.window};
    Registered<TaboutFrm> about{aboutFrm};
    Registered<TdateDetailsFrm> details{dateDetailsFrm, main.window};
    Registered<TmessageBoxFrm> toast{messageBoxFrm};
    Registered<TinternetSearchFrm> locationSearch{internetSearchFrm, main.window};
    Registered<TeventsDBFrm> packageInfo{eventsDBFrm};
};
