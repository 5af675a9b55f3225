# SPDX-License-Identifier: GPL-3.0-or-later
"""The manual page against daylune-cli --help: the same commands, each with the same options,
and the same options of daylune-cli itself. Prints what one has and the other lacks.

    cli-man-page-test.py MAN_PAGE_SOURCE DAYLUNE_CLI

In the page, the commands are the tags of the COMMANDS section's list (".TP" at its outer
level), a command's options the flags in its tag and in the tags of a list nested under it.
In --help, a command's line starts two spaces in, its options are the "[--flag" of its synopsis.
"""
import os
import re
import subprocess
import sys

FLAG = re.compile(r"--[a-z][a-z-]*")
NAME_WORD = re.compile(r"[a-z]+")
# The macros whose arguments alternate fonts and are joined without a space.
ALTERNATING = {"BR", "BI", "IB", "IR", "RB", "RI"}


def macro_arguments(text):
    """The arguments of a request line, as groff splits them: at spaces, "..." kept whole."""
    arguments, current, quoted, i, started = [], "", False, 0, False
    while i < len(text):
        c = text[i]
        if quoted:
            if c == '"' and text[i + 1 : i + 2] == '"':
                current += '"'
                i += 1
            elif c == '"':
                quoted = False
            else:
                current += c
        elif c == '"' and not started:
            quoted, started = True, True
        elif c == " ":
            if started:
                arguments.append(current)
            current, started = "", False
        else:
            current += c
            started = True
        i += 1
    if started:
        arguments.append(current)
    return arguments


def plain(text):
    """A line of groff source as the reader sees its words."""
    text = re.sub(r"\\f[BIRP]", "", text)
    text = re.sub(r"\\\[u([0-9A-F]{4})\]", lambda m: chr(int(m.group(1), 16)), text)
    return text.replace("\\-", "-").replace("\\ ", " ").replace("\\&", "")


def tag_text(line):
    match = re.match(r"\.([A-Z]{1,2})\s+(.*)", line)
    if not match:
        return plain(line)
    macro, rest = match.groups()
    joiner = "" if macro in ALTERNATING else " "
    return plain(joiner.join(macro_arguments(rest)))


def command_name(text):
    words = []
    for word in text.split():
        if not NAME_WORD.fullmatch(word):
            break
        words.append(word)
    return " ".join(words)


def from_man_page(path):
    commands, globals_, current = {}, set(), None
    lines = open(path, encoding="utf-8").read().splitlines()
    start = lines.index(".SH COMMANDS")
    depth, i = 0, start + 1
    while i < len(lines) and not lines[i].startswith(".SH"):
        line = lines[i]
        if line.startswith(".RS"):
            depth += 1
        elif line.startswith(".RE"):
            depth -= 1
        elif line.split()[:1] == [".TP"] and i + 1 < len(lines):
            i += 1
            tag = tag_text(lines[i])
            if depth == 0:
                name = command_name(tag)
                if name:
                    current = commands.setdefault(name, set())
                    current.update(FLAG.findall(tag))
                else:
                    current = None
                    globals_.update(FLAG.findall(tag))
            elif current is not None:
                current.update(FLAG.findall(tag))
        i += 1
    return commands, globals_


def from_help(program):
    text = subprocess.run(
        [program, "--help"],
        check=True,
        capture_output=True,
        text=True,
        env=dict(os.environ, LC_ALL="C.UTF-8"),
    ).stdout
    lines = text.splitlines()
    commands, globals_, current = {}, set(), None
    for line in lines[lines.index("commands:") + 1 :]:
        if not line:
            break
        if re.match(r"  [a-z]", line):
            current = commands.setdefault(command_name(line), set())
        elif re.match(r"  --", line):
            current = None
            globals_.update(FLAG.findall(line.split()[0]))
        if current is not None:
            current.update(flag[1:] for flag in re.findall(r"\[--[a-z][a-z-]*", line))
    return commands, globals_


def main():
    man_commands, man_globals = from_man_page(sys.argv[1])
    help_commands, help_globals = from_help(sys.argv[2])
    problems = []
    for name in sorted(set(man_commands) | set(help_commands)):
        if name not in man_commands:
            problems.append(f"command '{name}': in --help, not in the manual page")
        elif name not in help_commands:
            problems.append(f"command '{name}': in the manual page, not in --help")
        else:
            for flag in sorted(help_commands[name] - man_commands[name]):
                problems.append(f"'{name} {flag}': in --help, not in the manual page")
            for flag in sorted(man_commands[name] - help_commands[name]):
                problems.append(f"'{name} {flag}': in the manual page, not in --help")
    for flag in sorted(help_globals ^ man_globals):
        where = "--help" if flag in help_globals else "the manual page"
        problems.append(f"option '{flag}' of daylune-cli itself: only in {where}")
    if not help_commands:
        problems.append("--help lists no command")
    for problem in problems:
        print("FAIL:", problem)
    if problems:
        print(f"{len(problems)} difference(s) between {sys.argv[1]} and daylune-cli --help")
        return 1
    print(f"the manual page and --help agree on {len(help_commands)} commands and their options")
    return 0


if __name__ == "__main__":
    sys.exit(main())
