// SPDX-License-Identifier: GPL-3.0-or-later
// Today at a fixed instant in a given time zone, for one scope: the zone as the process would
// find it at start, and the instant the today functions take as now.
//
//     const FixedToday nowruz("Asia/Tehran", 1710882000);   // 00:30 on 20 March 2024 there
//     todayJalali();                                        // {1403, 1, 1}
#pragma once

#include "JalaliLib.h"
#include "TempDir.h"

#include <ctime>
#include <string>

class FixedToday {
public:
    FixedToday(const char* zone, std::time_t now) : m_zone("TZ", std::string(zone)) {
        tzset();
        setFixedNow(now);
    }
    ~FixedToday() { setFixedNow(std::nullopt); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

private:
    // Gone last, once the zone is back: the C library reads it again.
    struct ReadZoneAgain {
        ~ReadZoneAgain() { tzset(); }
    } m_readZoneAgain;
    ScopedEnv m_zone;
};
