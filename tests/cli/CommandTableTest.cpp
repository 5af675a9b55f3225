// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandTable.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>

namespace {

TEST(FindCommand, TheLongestNameTheWordsBeginWith) {
    const struct {
        std::vector<std::string> words;
        const char* command; // nullptr: none
    } kCases[] = {
        {{"today"}, "today"},
        {{"today", "--json"}, "today"},
        {{"events"}, "events"},
        {{"events", "2024-03-20", "--all"}, "events"},
        {{"events", "add", "2024-03-20", "x"}, "events add"},
        {{"events", "mine"}, "events mine"},
        {{"events", "remove", "3"}, "events remove"},
        {{"events", "--json", "add"}, "events"},
        {{"locate", "Bandar", "Abbas"}, "locate"},
        {{"add"}, nullptr},
        {{"event"}, nullptr},
        {{"todays"}, nullptr},
        {{""}, nullptr},
        {{}, nullptr},
    };
    for (const auto& c : kCases) {
        const cli::Command* found = cli::findCommand(c.words);
        const std::string shown = ::testing::PrintToString(c.words);
        if (!c.command) {
            EXPECT_EQ(found, nullptr) << shown << " found " << found->name;
        } else {
            ASSERT_NE(found, nullptr) << shown;
            EXPECT_EQ(found->name, c.command) << shown;
        }
    }
}

// The names are what the parser, --help and the completion go by: one command a name, one
// option a flag, and a summary names only the options its command takes.
TEST(CommandTable, NamesAreUniqueAndSummariesNameOwnOptions) {
    std::set<std::string_view> names;
    const std::regex flag("--[a-z][a-z-]*");
    for (const cli::Command& command : cli::commands()) {
        EXPECT_TRUE(names.insert(command.name).second) << "two commands " << command.name;
        EXPECT_NE(command.run, nullptr) << command.name;
        std::set<std::string> flags;
        for (const cli::Option& option : command.options) {
            EXPECT_TRUE(std::regex_match(std::string(option.flag), flag))
                << command.name << ": " << option.flag;
            EXPECT_TRUE(flags.insert(std::string(option.flag)).second)
                << command.name << ": two " << option.flag;
            EXPECT_FALSE(option.help.empty()) << command.name << ": " << option.flag;
        }
        const std::string summary(command.summary);
        for (std::sregex_iterator it(summary.begin(), summary.end(), flag), end; it != end; ++it)
            EXPECT_TRUE(flags.count(it->str()))
                << command.name << "'s summary names " << it->str() << ", not its option";
    }
}

// Every line of the help fits a terminal of 100 columns, counted in characters, not bytes.
TEST(CommandTable, HelpFitsItsWidth) {
    std::vector<std::pair<std::string, std::string>> texts{{"--help", cli::usage()}};
    for (const cli::Command& command : cli::commands())
        texts.emplace_back(std::string(command.name) + " --help", cli::commandHelp(command));
    for (const auto& [what, text] : texts) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::size_t columns = 0;
            for (const char c : line) columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
            EXPECT_LE(columns, 98u) << what << ": " << line;
            EXPECT_FALSE(!line.empty() && line.back() == ' ') << what << ": [" << line << "]";
        }
    }
}

} // namespace
