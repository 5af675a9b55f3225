// SPDX-License-Identifier: GPL-3.0-or-later
// The answer's body as the service sent it, in the encoding its Content-Encoding names, made plain
// again. Plain C++ and zlib: the HTTP transfer, which is loaded only when a service is asked,
// compiles this file in too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace places {

// An answer body in a Content-Encoding ("gzip", "deflate", "identity" or none), inflated.
// Nothing when it is in another encoding, is broken, or inflates to more than `limit` bytes.
std::optional<std::string> decodeBody(std::string_view body, std::string_view contentEncoding,
                                      std::size_t limit);

} // namespace places
