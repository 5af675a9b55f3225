# SPDX-License-Identifier: GPL-3.0-or-later
# Every target of ours links this one INTERFACE target, so the warning set lives in one place.
add_library(daylune_warnings INTERFACE)
target_compile_options(daylune_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(DAYLUNE_WERROR)
    target_compile_options(daylune_warnings INTERFACE -Werror)
endif()
