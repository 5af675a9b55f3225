// SPDX-License-Identifier: GPL-3.0-or-later
// Conversions between UTF-8, the encoding of every text in memory, and code page 1256, the
// Arabic/Persian Windows code page in which settings files store their texts.
//
//     cp1256ToUtf8("\xED");          // "ي" (U+064A): every byte of the code page has a character
//     utf8ToCp1256("ی");             // nullopt: the Persian yeh U+06CC has no byte in it
//     isUtf8("\xDB\x8C");            // true: "ی" as an editor saves it
//     isUtf8("\xED");                // false: "ي" in code page 1256
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Every one of the 256 bytes stands for a character, so this fails only on a system that has
// no converter for the code page (std::runtime_error).
std::string cp1256ToUtf8(std::string_view bytes);

// Nothing when the text holds a character the code page cannot represent, or is not UTF-8:
// the caller decides what to do instead of losing the character.
std::optional<std::string> utf8ToCp1256(std::string_view text);

// True when the bytes are well-formed UTF-8: no stray or missing continuation byte, no overlong
// form, no surrogate, nothing above U+10FFFF. ASCII is UTF-8.
bool isUtf8(std::string_view bytes);

} // namespace platform
