# SPDX-License-Identifier: GPL-3.0-or-later
# Turns the table of Iran's lunar months (tab-separated text) into C++ rows, so that the
# program has its table without reading a file at start. Run as:
#   cmake -DINPUT=<table.tsv> -DOUTPUT=<IranLunarMonths.cpp> -P EmbedLunarTable.cmake
file(STRINGS ${INPUT} lines ENCODING UTF-8)
set(rows "")
set(count 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line STREQUAL "")
        continue()
    endif()
    if(NOT line MATCHES
       "^([0-9]+)\t([0-9]+)\t([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\t(published|observed|predicted)\t?([^\t\"\\\\]*)$")
        message(FATAL_ERROR "${INPUT}: a line that does not read: ${line}")
    endif()
    # Leading zeros would make octal literals.
    math(EXPR gm "${CMAKE_MATCH_4} + 0")
    math(EXPR gd "${CMAKE_MATCH_5} + 0")
    string(APPEND rows "    {${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${gm}, ${gd}, "
                       "HijriSource::${CMAKE_MATCH_6}, \"${CMAKE_MATCH_7}\"},\n")
    math(EXPR count "${count} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Made at build time from the table of Iran's lunar months; do not edit.
#include \"IranLunarMonths.h\"

const IranLunarMonthRow kIranLunarMonths[] = {
${rows}};
const std::size_t kIranLunarMonthCount = ${count};
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
