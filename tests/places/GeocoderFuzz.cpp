// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the geocoding service's answer: a body in a Content-Encoding, inflated
// within a size limit and read as XML. The input's first byte picks the encoding, the second
// the limit, the rest is the body. Properties checked:
//   - any bytes inflated and read without a crash, leak or undefined behaviour, and an answer
//     that does not parse is a BadAnswer;
//   - nothing comes out larger than the limit;
//   - a body the fuzzer's bytes make, compressed as gzip, zlib or a bare deflate stream, comes
//     back whole when it fits the limit and not at all when it does not.
#include "Geocoder.h"

#include "ContentEncoding.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

constexpr std::array<std::string_view, 7> kEncodings = {
    "", "identity", "gzip", "deflate", " X-Gzip", "br", "gzip, gzip"};

// windowBits as zlib takes them: 31 gzip, 15 zlib's wrapping, -15 a bare stream.
std::string compress(std::string_view text, int windowBits) {
    z_stream stream{};
    require(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) ==
            Z_OK);
    std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    require(deflate(&stream, Z_FINISH) == Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void read(std::string_view xml) {
    try {
        const places::GeocoderAnswer answer = places::parseGeocoderAnswer(xml);
        for (const places::PlaceRow& row : answer.rows)
            require(row.longitude.find(',') == std::string::npos &&
                    row.latitude.find(',') == std::string::npos);
    } catch (const places::BadAnswer&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string_view encoding = kEncodings[data[0] % kEncodings.size()];
    // From nothing to 64 KiB, and 1 MiB as the program sets it.
    const std::size_t limit = data[1] == 255 ? std::size_t(1) << 20 : (std::size_t(data[1]) << 8);
    const std::string_view body(reinterpret_cast<const char*>(data) + 2, size - 2);

    const std::optional<std::string> decoded = places::decodeBody(body, encoding, limit);
    if (decoded) {
        require(decoded->size() <= limit);
        read(*decoded);
    }
    if (encoding.empty() || encoding == "identity")
        require(decoded.has_value() == (body.size() <= limit) && (!decoded || *decoded == body));
    read(body);

    for (const auto& [name, windowBits] :
         {std::pair{"gzip", 31}, std::pair{"deflate", 15}, std::pair{"deflate", -15}}) {
        const std::optional<std::string> back =
            places::decodeBody(compress(body, windowBits), name, limit);
        require(back.has_value() == (body.size() <= limit));
        require(!back || *back == body);
    }
    return 0;
}
