// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of daylune-cli: which command the words name, its arguments as the table of
// commands declares them, and how a failure is told.
#include "CommandTable.h"
#include "Commands.h"

#include "JalaliLib.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

namespace {

// Standard output with every ASCII digit written as its Persian digit, for --persian-digits.
class PersianDigitsBuffer final : public std::streambuf {
public:
    explicit PersianDigitsBuffer(std::streambuf* out) : m_out(out) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        const std::string text = toPersianDigits(std::string_view(&ch, 1));
        const auto size = static_cast<std::streamsize>(text.size());
        return m_out->sputn(text.data(), size) == size ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::string text = toPersianDigits(std::string_view(s, static_cast<std::size_t>(n)));
        const auto size = static_cast<std::streamsize>(text.size());
        return m_out->sputn(text.data(), size) == size ? n : 0;
    }
    int sync() override { return m_out->pubsync(); }

private:
    std::streambuf* m_out;
};

// Runs the command with standard output through the buffer, and gives standard output back
// however the command ends.
int withPersianDigits(const cli::Command& command, const cli::Args& args) {
    PersianDigitsBuffer persian(std::cout.rdbuf());
    std::streambuf* const plain = std::cout.rdbuf(&persian);
    struct Restore {
        std::streambuf* plain;
        ~Restore() {
            std::cout.flush();
            std::cout.rdbuf(plain);
        }
    } restore{plain};
    return command.run(args);
}

// Standard output written whole, or the command failed: a full disk or a broken device must not
// pass for a success with a truncated output. A reader that went away (`| head`) ends the program
// as it ends any other: by the signal of the closed pipe, quietly.
int outputWritten(std::string_view command, int status) {
    errno = 0;
    std::cout.flush();
    const bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed) return status;
    const int error = errno;
#ifdef SIGPIPE
    if (error == EPIPE) {
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
#endif
    std::cerr << "daylune-cli";
    if (!command.empty()) std::cerr << ' ' << command;
    std::cerr << ": standard output could not be written: "
              << (error ? std::strerror(error) : "write error") << '\n';
    return 1;
}

int runCommand(int argc, const char* const* argv) {
    using namespace cli;
    if (argc < 2) {
        std::cerr << usage();
        return 2;
    }
    const std::vector<std::string> words(argv + 1, argv + argc);
    const std::string& name = words.front();
    if (name == "--help" || name == "-h" || name == "help") {
        std::cout << usage();
        return 0;
    }
    const Command* command = findCommand(words);
    if (!command) {
        std::cerr << "daylune-cli: unknown command '" << name << "' (see daylune-cli --help)\n";
        return 2;
    }
    const std::vector<std::string> rest(words.begin() + static_cast<long>(nameWords(*command)),
                                        words.end());
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        std::cout << commandHelp(*command);
        return 0;
    }
    try {
        const Args args = parseArgs(rest, command->options, command->maxPositional);
        if (!args.has("--persian-digits")) return command->run(args);
        // JSON is for programs, and keeps its numbers as numbers.
        if (args.has("--json")) throw UsageError("--persian-digits does not go with --json");
        return withPersianDigits(*command, args);
    } catch (const cli::UsageError& e) {
        std::cerr << "daylune-cli " << name << ": " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "daylune-cli " << name << ": " << e.what() << '\n';
        return 1;
    }
}

} // namespace

int cli::run(int argc, const char* const* argv) {
    const int status = runCommand(argc, argv);
    return outputWritten(argc >= 2 ? argv[1] : "", status);
}
