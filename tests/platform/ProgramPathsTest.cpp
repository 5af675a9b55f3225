// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The single-instance socket's folder: the session's runtime folder when it is private, else a
// folder of the user's own under the cache, private whatever it was before; never one that is
// someone else's or open to others.
TEST(PrivateRuntimeDir, TheSessionsOrAPrivateOneOfOurOwn) {
    const fs::path base =
        fs::temp_directory_path() / ("daylune-runtime-test-" + std::to_string(getpid()));
    fs::create_directories(base);
    const ScopedEnv cache("XDG_CACHE_HOME", base.c_str());
    const fs::path own = base / "daylune" / "run";
    {
        const fs::path session = base / "session";
        fs::create_directory(session);
        fs::permissions(session, fs::perms::owner_all, fs::perm_options::replace);
        const ScopedEnv runtime("XDG_RUNTIME_DIR", session.c_str());
        EXPECT_EQ(platform::privateRuntimeDir(), session);
        // Others may write into it: the private folder of our own instead.
        fs::permissions(session, fs::perms::owner_all | fs::perms::others_all,
                        fs::perm_options::replace);
        EXPECT_EQ(platform::privateRuntimeDir(), own);
        // A link, or a folder that is not there: the same.
        fs::permissions(session, fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directory_symlink(session, base / "link");
        const ScopedEnv link("XDG_RUNTIME_DIR", (base / "link").c_str());
        EXPECT_EQ(platform::privateRuntimeDir(), own);
        const ScopedEnv missing("XDG_RUNTIME_DIR", (base / "missing").c_str());
        EXPECT_EQ(platform::privateRuntimeDir(), own);
        fs::remove(base / "link");
        fs::remove_all(own);
    }
    const ScopedEnv noRuntime("XDG_RUNTIME_DIR", nullptr);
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
        const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(platform::userDataDir(), fs::path(c.dir)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(ProgramDataDir, IsTheProgramsFolderInTheBuildTree) {
    // The build puts DB/events beside the programs, tests included.
    const fs::path dir = platform::programDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / "platform_tests"));
    EXPECT_EQ(platform::programDataDir(), dir);
    EXPECT_TRUE(fs::is_directory(platform::programDataDir() / "DB" / "events"));
}

TEST(ProgramDataDir, BesideTheProgramOrInstalled) {
    std::string pattern = (fs::temp_directory_path() / "daylune-paths-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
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
    std::string pattern = (fs::temp_directory_path() / "daylune-modules-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "build" / "bin");
    std::ofstream(root / "build" / "bin" / "libdaylune_part.so") << "";
    std::ofstream(root / "build" / "bin" / "daylune-helper") << "";
    fs::create_directories(root / "usr" / "bin");
    fs::create_directories(root / "portable");
    const struct {
        fs::path program, module, helper;
    } kCases[] = {
        {root / "build" / "bin", root / "build" / "bin" / "libdaylune_part.so",
         root / "build" / "bin" / "daylune-helper"},
        {root / "usr" / "bin", root / "usr" / "lib" / "daylune" / "libdaylune_part.so",
         root / "usr" / "lib" / "daylune" / "daylune-helper"},
        {root / "portable", root / "portable" / "libdaylune_part.so",
         root / "portable" / "daylune-helper"},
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

} // namespace
