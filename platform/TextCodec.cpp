// SPDX-License-Identifier: GPL-3.0-or-later
// What every system shares: telling UTF-8 from other bytes.
#include "TextCodec.h"

namespace platform {

bool isUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t continuations = 0; // [1, 3]
        char32_t c = 0;                // [0, 0x1FFFFF] while it is put together
        char32_t smallest = 0;         // what fewer bytes could not hold
        if ((lead & 0xE0) == 0xC0) {
            continuations = 1, c = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            continuations = 2, c = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            continuations = 3, c = lead & 0x07, smallest = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i <= continuations) return false;
        for (std::size_t k = 1; k <= continuations; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            c = (c << 6) | (next & 0x3F);
        }
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += continuations + 1;
    }
    return true;
}

} // namespace platform
