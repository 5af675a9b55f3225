// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContentEncoding.h"

#include <zlib.h>

#include <array>

namespace places {

namespace {

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// windowBits as zlib takes them: 15 + 16 for gzip, 15 for zlib's own wrapping, -15 for a bare
// deflate stream. Nothing when the stream is broken, cut short or larger than the limit.
std::optional<std::string> inflateAll(std::string_view body, int windowBits, std::size_t limit) {
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
    stream.avail_in = static_cast<uInt>(body.size());
    std::string out;
    std::array<char, 16384> chunk{};
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        rc = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        if (out.size() + produced > limit) {
            rc = Z_MEM_ERROR;
            break;
        }
        out.append(chunk.data(), produced);
        // No progress possible: the input ended before the stream did.
        if (rc == Z_OK && stream.avail_in == 0 && produced == 0) break;
    }
    inflateEnd(&stream);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

} // namespace

std::optional<std::string> decodeBody(std::string_view body, std::string_view contentEncoding,
                                      std::size_t limit) {
    const std::string encoding = lowerAscii(trimmed(contentEncoding));
    if (encoding.empty() || encoding == "identity") {
        if (body.size() > limit) return std::nullopt;
        return std::string(body);
    }
    if (encoding == "gzip" || encoding == "x-gzip") return inflateAll(body, 15 + 16, limit);
    if (encoding == "deflate") {
        // Meant as zlib's wrapping, but some servers send the bare stream.
        if (auto wrapped = inflateAll(body, 15, limit)) return wrapped;
        return inflateAll(body, -15, limit);
    }
    return std::nullopt;
}

} // namespace places
