// SPDX-License-Identifier: GPL-3.0-or-later
#include "HijriLib.h"

dateRec todayHijri() {
    return gregorianRecToHijri(todayGregorian());
}
