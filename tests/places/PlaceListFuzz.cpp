// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the place list file (DB/places.tsv), read at run time by the location
// search. The input is a query, a NUL, then the file's text. Properties checked:
//   - any text read without a crash, leak or undefined behaviour;
//   - a file that is not a place list is one std::runtime_error that names the file;
//   - a search gives at most the rows asked for, each one of the list's places.
#include "PlaceList.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kOrigin = "places.tsv";

void require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t end = input.find('\0');
    const std::string_view query = input.substr(0, end);
    const std::string_view text = end == std::string_view::npos ? "" : input.substr(end + 1);

    (void)places::searchKey(query);
    places::PlaceList list;
    try {
        list = places::PlaceList::parse(text, kOrigin);
    } catch (const std::runtime_error& e) {
        require(std::string_view(e.what()).starts_with("the place list '" + std::string(kOrigin) +
                                                       "', line "));
        return 0;
    }
    const std::vector<places::PlaceRow> all = list.search(query, list.size() + 1);
    require(all.size() <= list.size());
    const std::vector<places::PlaceRow> few = list.search(query, 3);
    require(few.size() == std::min<std::size_t>(3, all.size()));
    require(std::equal(few.begin(), few.end(), all.begin()));
    return 0;
}
