// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for daylune-cli's command line: the input, split at NUL bytes, is the
// arguments after the program's name, and the command runs as main() runs it, with its output
// thrown away. The user's folders and settings file are an empty folder of the fuzzer's own.
// Properties checked:
//   - any arguments run without a crash, leak, hang or undefined behaviour;
//   - the exit status is 0, 1 (the command failed) or 2 (bad input), nothing else.
#include "Commands.h"
#include "FuzzFolder.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <streambuf>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMaxArguments = 16;

void require(bool condition) {
    if (!condition) std::abort();
}

// Swallows what the commands write to std::cerr; std::cout and stdout go to /dev/null.
struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
    const std::string home = fuzzFolder("cli-fuzz").string();
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("DAYLUNE_SETTINGS", (home + "/daylune.ini").c_str(), 1);
    require(std::freopen("/dev/null", "w", stdout) != nullptr);
    static NullBuffer null;
    std::cerr.rdbuf(&null);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> arguments{"daylune-cli"};
    std::size_t start = 0;
    while (start <= input.size() && arguments.size() <= kMaxArguments) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        arguments.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    argv.push_back(nullptr);

    const int status = cli::run(static_cast<int>(arguments.size()), argv.data());
    require(status == 0 || status == 1 || status == 2);
    std::fflush(stdout);
    std::cout.clear();
    return 0;
}
