// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the optimiser honest without benchmark::DoNotOptimize, which with GCC 12 at -O3 hands
// a small struct such as dateRec back as zeros (the loop then times another date than it says).
#pragma once

namespace bench {

// The value, as if it came from somewhere the compiler cannot see.
template <typename T> inline T opaque(T value) {
    asm volatile("" : : "r"(&value) : "memory");
    return value;
}

// The value counts as used.
template <typename T> inline void sink(const T& value) {
    asm volatile("" : : "r"(&value) : "memory");
}

} // namespace bench
