# SPDX-License-Identifier: GPL-3.0-or-later
# libFuzzer targets. libFuzzer needs clang while the rest of the build may use another compiler,
# so each fuzzer is built by one clang command of its own from the sources it names, and runs as
# a short test with every test run. `make fuzz` runs them longer from the list this writes.
#
#     daylune_add_fuzzer(<name> TEST <ctest name> SOURCES <files...>
#                        [INCLUDES <dirs...>] [FLAGS <compile flags...>] [LIBS <link flags...>]
#                        [MOC <headers...>] [DEPENDS <targets...>] SEEDS <folder>
#                        [DICT <file>] [SECONDS <n>] [TIMEOUT <n>])
#
# MOC headers are run through Qt's moc and the result compiled in. The seeds stay as they are;
# inputs the fuzzer finds go to <name>-corpus in the build tree.

find_program(DAYLUNE_CLANGXX NAMES clang++ clang++-14)

function(daylune_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 F "" "TEST;SEEDS;DICT;SECONDS;TIMEOUT"
                          "SOURCES;INCLUDES;FLAGS;LIBS;MOC;DEPENDS")
    if(NOT F_SECONDS)
        set(F_SECONDS 5)
    endif()
    if(NOT F_TIMEOUT)
        set(F_TIMEOUT 10)
    endif()
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}-fuzz)
    file(MAKE_DIRECTORY ${dir})

    set(sources ${F_SOURCES})
    set(headers)
    foreach(header ${F_MOC})
        get_filename_component(base ${header} NAME_WE)
        set(moc_out ${dir}/moc_${base}.cpp)
        add_custom_command(OUTPUT ${moc_out}
                           COMMAND Qt6::moc ${header} -o ${moc_out}
                           DEPENDS ${header} VERBATIM)
        list(APPEND sources ${moc_out})
    endforeach()
    # Every header beside a source or in an include folder: a change to one rebuilds the fuzzer.
    foreach(include_dir ${F_INCLUDES})
        file(GLOB dir_headers ${include_dir}/*.h)
        list(APPEND headers ${dir_headers})
    endforeach()

    set(flags -std=c++20 -g -O1 -Wall -Wextra -Wpedantic -Wshadow
              -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all ${F_FLAGS})
    if(DAYLUNE_WERROR)
        list(APPEND flags -Werror)
    endif()
    set(include_flags)
    foreach(include_dir ${F_INCLUDES})
        list(APPEND include_flags -I${include_dir})
    endforeach()

    set(fuzzer ${CMAKE_CURRENT_BINARY_DIR}/${name}-fuzzer)
    add_custom_command(
        OUTPUT ${fuzzer}
        COMMAND ${DAYLUNE_CLANGXX} ${flags} ${include_flags} ${sources} ${F_LIBS} -o ${fuzzer}
        DEPENDS ${sources} ${headers}
        COMMENT "Building the ${name} fuzzer with clang"
        VERBATIM)
    add_custom_target(${name}_fuzzer ALL DEPENDS ${fuzzer})
    if(F_DEPENDS)
        add_dependencies(${name}_fuzzer ${F_DEPENDS})
    endif()

    set(corpus ${dir}/corpus)
    file(MAKE_DIRECTORY ${corpus})
    set(dict_flag)
    set(dict_text -)
    if(F_DICT)
        set(dict_flag -dict=${F_DICT})
        set(dict_text ${F_DICT})
    endif()
    add_test(NAME ${F_TEST}
             COMMAND ${fuzzer} -max_total_time=${F_SECONDS} -timeout=${F_TIMEOUT}
                     -print_final_stats=1 ${dict_flag} -artifact_prefix=${dir}/
                     ${corpus} ${F_SEEDS})
    set_property(GLOBAL APPEND PROPERTY DAYLUNE_FUZZERS
                 "${name}\t${fuzzer}\t${corpus}\t${F_SEEDS}\t${dict_text}\t${F_TIMEOUT}")
endfunction()

# fuzzers.tsv in the build tree: one fuzzer a line, for scripts/fuzz.sh.
function(daylune_write_fuzzer_list)
    get_property(lines GLOBAL PROPERTY DAYLUNE_FUZZERS)
    string(REPLACE ";" "\n" text "${lines}")
    file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.tsv
         "# name\tfuzzer\tcorpus\tseeds\tdictionary\ttimeout\n${text}\n")
endfunction()
