// SPDX-License-Identifier: GPL-3.0-or-later
// daylune-cli: Daylune's calendars and prayer times from the command line.
#include "Commands.h"

#include <clocale>

int main(int argc, char** argv) {
    // The Gregorian month names follow the user's regional settings.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_NUMERIC, "C");
    return cli::run(argc, argv);
}
