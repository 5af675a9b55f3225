// SPDX-License-Identifier: GPL-3.0-or-later
// The bash completion of daylune-cli, written from the table of commands.
#include "CommandTable.h"

#include <algorithm>
#include <vector>

namespace cli {

namespace {

// What completes the value of an option: the words of "iran|arithmetic" or of a range "0-7",
// file names after a FILE, and nothing for a value of the user's own (a date, a number).
struct ValueWords {
    bool files = false;
    std::vector<std::string> words;
};

bool isWord(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

ValueWords valueWords(std::string_view value) {
    ValueWords result;
    if (value == "FILE") {
        result.files = true;
    } else if (value.size() == 3 && value[1] == '-' && value[0] >= '0' && value[0] <= '9' &&
               value[2] > value[0] && value[2] <= '9') {
        for (char digit = value[0]; digit <= value[2]; ++digit) result.words.emplace_back(1, digit);
    } else if (value.find('|') != std::string_view::npos) {
        std::vector<std::string> words;
        while (true) {
            const std::size_t bar = value.find('|');
            words.emplace_back(value.substr(0, bar));
            if (!isWord(words.back())) return result;
            if (bar == std::string_view::npos) break;
            value.remove_prefix(bar + 1);
        }
        result.words = words;
    }
    return result;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// A pattern of a case statement: "events add" is quoted for its space.
std::string pattern(std::string_view name) {
    return name.find(' ') == std::string_view::npos ? std::string(name)
                                                    : '"' + std::string(name) + '"';
}

// The words after a command's name that name its subcommands: "add" for "events add".
std::vector<std::string> subcommandsOf(std::string_view name) {
    std::vector<std::string> words;
    for (const Command& command : commands())
        if (command.name.size() > name.size() && command.name.starts_with(name) &&
            command.name[name.size()] == ' ')
            words.emplace_back(command.name.substr(name.size() + 1));
    return words;
}

} // namespace

std::string bashCompletion() {
    std::vector<std::string> topWords, subcommandPatterns;
    for (const Command& command : commands()) {
        const std::string first(command.name.substr(0, command.name.find(' ')));
        if (std::find(topWords.begin(), topWords.end(), first) == topWords.end())
            topWords.push_back(first);
        if (command.name.find(' ') != std::string_view::npos)
            subcommandPatterns.push_back(pattern(command.name));
    }
    topWords.emplace_back("--help");

    std::string text =
        "# Bash completion for daylune-cli: its commands, each command's options and the values\n"
        "# they take. Generated from daylune-cli's table of commands when it is built.\n"
        "_daylune_cli() {\n"
        "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
        "    local command=${COMP_WORDS[1]} words='' options='' files=''\n"
        "    COMPREPLY=()\n"
        "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
        "        mapfile -t COMPREPLY < <(compgen -W \"" +
        joined(topWords) +
        "\" -- \"$cur\")\n"
        "        return\n"
        "    fi\n";
    if (!subcommandPatterns.empty()) {
        text += "    # A subcommand is named by the word after its command's, once that word is "
                "whole.\n"
                "    if [ \"$COMP_CWORD\" -gt 2 ]; then\n"
                "        case \"$command ${COMP_WORDS[2]}\" in\n        ";
        for (std::size_t i = 0; i < subcommandPatterns.size(); ++i)
            text += (i ? " | " : "") + subcommandPatterns[i];
        text += ") command=\"$command ${COMP_WORDS[2]}\" ;;\n"
                "        esac\n"
                "    fi\n";
    }
    text += "    case $command in\n";
    for (const Command& command : commands()) {
        text += "    " + pattern(command.name) + ")\n";
        const std::vector<std::string> subcommands = subcommandsOf(command.name);
        if (!subcommands.empty())
            text += "        if [ \"$COMP_CWORD\" -eq 2 ] && [[ $cur != -* ]]; then\n"
                    "            words=\"" +
                    joined(subcommands) +
                    "\"\n"
                    "        fi\n";
        std::vector<std::string> flags, free;
        std::string values;
        for (const Option& option : command.options) {
            flags.emplace_back(option.flag);
            if (option.value.empty()) continue;
            const ValueWords v = valueWords(option.value);
            if (v.files)
                values += "        " + std::string(option.flag) + ") files=1 ;;\n";
            else if (!v.words.empty())
                values += "        " + std::string(option.flag) + ") words=\"" + joined(v.words) +
                          "\" ;;\n";
            else
                free.emplace_back(option.flag);
        }
        if (!free.empty()) {
            values += "        ";
            for (std::size_t i = 0; i < free.size(); ++i) values += (i ? " | " : "") + free[i];
            values += ") return ;; # a value of the user's own\n";
        }
        if (!values.empty()) text += "        case $prev in\n" + values + "        esac\n";
        text += "        options=\"" + joined(flags) + "\"\n        ;;\n";
    }
    text += "    *) return ;;\n"
            "    esac\n"
            "    if [ -n \"$files\" ]; then\n"
            "        compopt -o filenames 2>/dev/null\n"
            "        mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
            "        return\n"
            "    fi\n"
            "    if [ -z \"$words\" ]; then\n"
            "        # Only options are offered: a positional is the user's own.\n"
            "        [[ $cur == -* ]] || [ -z \"$cur\" ] || return\n"
            "        words=$options\n"
            "    fi\n"
            "    mapfile -t COMPREPLY < <(compgen -W \"$words\" -- \"$cur\")\n"
            "}\n"
            "complete -F _daylune_cli daylune-cli\n";
    return text;
}

} // namespace cli
