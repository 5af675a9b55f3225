// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramPaths.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kProgramSuffix = ".exe";
#else
constexpr const char* kProgramSuffix = "";
#endif

#ifndef _WIN32
// An environment variable's value, or unset for nullptr.
std::optional<std::string> orUnset(const char* value) {
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// The single-instance socket's folder: the session's runtime folder when it is private, else a
// folder of the user's own under the cache, private whatever it was before; never one that is
// someone else's or open to others.
TEST(PrivateRuntimeDir, TheSessionsOrAPrivateOneOfOurOwn) {
    const fs::path base =
        fs::temp_directory_path() / ("daylune-runtime-test-" + std::to_string(getpid()));
    fs::create_directories(base);
    const ScopedEnv cache("XDG_CACHE_HOME", base.string());
    const fs::path own = base / "daylune" / "run";
    {
        const fs::path session = base / "session";
        fs::create_directory(session);
        fs::permissions(session, fs::perms::owner_all, fs::perm_options::replace);
        const ScopedEnv runtime("XDG_RUNTIME_DIR", session.string());
        EXPECT_EQ(platform::privateRuntimeDir(), session);
        // Others may write into it: the private folder of our own instead.
        fs::permissions(session, fs::perms::owner_all | fs::perms::others_all,
                        fs::perm_options::replace);
        EXPECT_EQ(platform::privateRuntimeDir(), own);
        // A link, or a folder that is not there: the same.
        fs::permissions(session, fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directory_symlink(session, base / "link");
        const ScopedEnv link("XDG_RUNTIME_DIR", (base / "link").string());
        EXPECT_EQ(platform::privateRuntimeDir(), own);
        const ScopedEnv missing("XDG_RUNTIME_DIR", (base / "missing").string());
        EXPECT_EQ(platform::privateRuntimeDir(), own);
        fs::remove(base / "link");
        fs::remove_all(own);
    }
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(platform::privateRuntimeDir(), own);
    EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all);
    // Widened by someone: made private again.
    fs::permissions(own, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
    EXPECT_EQ(platform::privateRuntimeDir(), own);
    EXPECT_EQ(fs::status(own).permissions(), fs::perms::owner_all);
    // A link in its place leads somewhere this user does not choose: no folder at all.
    fs::remove(own);
    fs::create_directory(base / "elsewhere");
    fs::create_directory_symlink(base / "elsewhere", own);
    EXPECT_EQ(platform::privateRuntimeDir(), fs::path());
    fs::remove_all(base);
}

TEST(UserDataDir, FollowsXdgDataHome) {
    const ScopedEnv home("HOME", "/home/someone");
    const struct {
        const char* xdg; // nullptr: unset
        const char* dir;
    } kCases[] = {
        {"/data/here", "/data/here/daylune"},
        {nullptr, "/home/someone/.local/share/daylune"},
        {"", "/home/someone/.local/share/daylune"},
        {"relative/path", "/home/someone/.local/share/daylune"},
    };
    for (const auto& c : kCases) {
        const ScopedEnv xdg("XDG_DATA_HOME", orUnset(c.xdg));
        EXPECT_EQ(platform::userDataDir(), fs::path(c.dir)) << (c.xdg ? c.xdg : "(unset)");
    }
}

#else

// The user's folders are the ones Windows names: the roaming application data for the settings
// and the user's packages, the local one for what stays on this computer.
TEST(UserFolders, TheOnesWindowsNames) {
    PWSTR roaming = nullptr;
    ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming), S_OK);
    const fs::path roamingDir(roaming);
    CoTaskMemFree(roaming);
    EXPECT_EQ(platform::userConfigDir(), roamingDir);
    EXPECT_TRUE(fs::is_directory(platform::userConfigDir()));

    const struct {
        const char* variable;
        std::filesystem::path (*dir)();
    } kCases[] = {
        {"APPDATA", platform::userDataDir},
        {"LOCALAPPDATA", platform::privateRuntimeDir},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(c.dir(), fs::path(std::getenv(c.variable)) / "Daylune") << c.variable;
        const ScopedEnv elsewhere(c.variable, R"(D:\Users\someone\AppData)");
        EXPECT_EQ(c.dir(), fs::path(R"(D:\Users\someone\AppData\Daylune)")) << c.variable;
        const ScopedEnv unset(c.variable, std::nullopt);
        EXPECT_EQ(c.dir(), fs::path()) << c.variable;
    }
}

TEST(ProgramPath, IsTheRunningProgramsFile) {
    const fs::path program = platform::programPath();
    EXPECT_TRUE(program.is_absolute()) << program;
    EXPECT_EQ(program.filename(), "platform_tests.exe");
    EXPECT_TRUE(fs::is_regular_file(program)) << program;
}

TEST(IsWritableDir, TriesAndLeavesNothing) {
    TempDir dir;
    EXPECT_TRUE(platform::isWritableDir(dir.path()));
    EXPECT_TRUE(fs::is_empty(dir.path())) << "the probe was left behind";
    EXPECT_FALSE(platform::isWritableDir(dir / "missing"));
    writeBytes(dir / "file", "x");
    EXPECT_FALSE(platform::isWritableDir(dir / "file"));
}

#endif

TEST(ProgramDataDir, IsTheProgramsFolderInTheBuildTree) {
    // The build puts DB/events beside the programs, tests included.
    const fs::path dir = platform::programDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / (std::string("platform_tests") + kProgramSuffix)));
    EXPECT_EQ(platform::programDataDir(), dir);
    EXPECT_TRUE(fs::is_directory(platform::programDataDir() / "DB" / "events"));
}

TEST(ProgramDataDir, BesideTheProgramOrInstalled) {
    const fs::path root = makeTempFolder(fs::temp_directory_path(), "daylune-paths");
    fs::create_directories(root / "portable" / "DB");
    fs::create_directories(root / "usr" / "bin" / "DB"); // a stray folder still wins
    fs::create_directories(root / "usr" / "share" / "daylune");
    fs::create_directories(root / "opt" / "bin");
    fs::create_directories(root / "opt" / "share" / "daylune");
    fs::create_directories(root / "bare" / "bin");
    const struct {
        fs::path program, data;
    } kCases[] = {
        {root / "portable", root / "portable"},
        {root / "usr" / "bin", root / "usr" / "bin"},
        {root / "opt" / "bin", root / "opt" / "share" / "daylune"},
        {root / "bare" / "bin", root / "bare" / "bin"},
    };
    for (const auto& c : kCases) EXPECT_EQ(platform::programDataDirFor(c.program), c.data);

    // The user guide: under share/doc when installed, else beside the data.
    EXPECT_EQ(platform::userGuideFileFor(root / "opt" / "bin"),
              root / "opt" / "share" / "doc" / "daylune" / "guide-fa.md");
    EXPECT_EQ(platform::userGuideFileFor(root / "portable"), root / "portable" / "guide-fa.md");
    EXPECT_EQ(platform::userGuideFileFor(root / "bare" / "bin"),
              root / "bare" / "bin" / "guide-fa.md");
    fs::remove_all(root);
}

// The parts loaded on first use and the programs run for a task: beside the program where they
// stand there, else installed.
TEST(ProgramModuleFile, BesideTheProgramOrInstalled) {
    const fs::path root = makeTempFolder(fs::temp_directory_path(), "daylune-modules");
#ifdef _WIN32
    const std::string module = "daylune_part.dll";
#else
    const std::string module = "libdaylune_part.so";
#endif
    const std::string helper = std::string("daylune-helper") + kProgramSuffix;
    fs::create_directories(root / "build" / "bin");
    std::ofstream(root / "build" / "bin" / module) << "";
    std::ofstream(root / "build" / "bin" / helper) << "";
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "portable");
    const struct {
        fs::path program, module, helper;
    } kCases[] = {
        {root / "build" / "bin", root / "build" / "bin" / module, root / "build" / "bin" / helper},
        {root / "usr" / "bin", root / "usr" / "lib" / "daylune" / module,
         root / "usr" / "lib" / "daylune" / helper},
        {root / "portable", root / "portable" / module, root / "portable" / helper},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(platform::programModuleFileFor(c.program, "daylune_part"), c.module);
        EXPECT_EQ(platform::programHelperFileFor(c.program, "daylune-helper"), c.helper);
    }
    fs::remove_all(root);
}

// The help of the tray program opens it, so it is there in the build tree too.
TEST(UserGuide, BesideTheProgramsInTheBuildTree) {
    EXPECT_EQ(platform::userGuideFile(), platform::programDir() / "guide-fa.md");
    EXPECT_TRUE(fs::is_regular_file(platform::userGuideFile()));
}

// A file named by an argument or a setting, in UTF-8: on Windows a path from narrow text takes it
// in the ANSI code page, where the Persian letters become other characters or question marks.
TEST(PathFromUtf8, NamesTheFileTheTextSays) {
    TempDir dir;
    const std::string name = "\u062A\u0642\u0648\u06CC\u0645 \u06A9.ini"; // تقویم ک.ini
    writeBytes(dir.path() / platform::pathFromUtf8(name), "x");
#ifdef _WIN32
    const fs::path wide = dir.path() / L"\u062A\u0642\u0648\u06CC\u0645 \u06A9.ini";
#else
    const fs::path wide = dir.path() / name;
#endif
    EXPECT_EQ(readBytes(wide), "x");
    const std::u8string back = platform::pathFromUtf8(name).u8string();
    EXPECT_EQ(std::string(back.begin(), back.end()), name);
    EXPECT_EQ(platform::pathFromUtf8("plain/ascii.ini"), fs::path("plain/ascii.ini"));
}

} // namespace
