// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoStart.h"

#include "ProgramPaths.h"
#include "TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class AutoStart : public ::testing::Test {
protected:
    TempDir config;
    ScopedEnv xdg{"XDG_CONFIG_HOME", config.path().string()};
    const fs::path entry = config / "autostart" / "daylune.desktop";
};

TEST_F(AutoStart, TheEntryComesAndGoes) {
    EXPECT_EQ(platform::autoStartEntryPath(), entry);
    EXPECT_FALSE(platform::hasAutoStart());

    // Nothing to delete: nothing happens, nothing is created.
    platform::clearAutoStart();
    EXPECT_FALSE(platform::hasAutoStart());
    EXPECT_FALSE(fs::exists(config / "autostart"));

    platform::setAutoStart();
    EXPECT_TRUE(platform::hasAutoStart());
    const std::string text = readBytes(entry);
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nExec=\"" + platform::programPath().string() + "\"\n"), std::string::npos)
        << text;

    // Setting it twice is harmless.
    platform::setAutoStart();
    EXPECT_TRUE(platform::hasAutoStart());

    platform::clearAutoStart();
    EXPECT_FALSE(platform::hasAutoStart());
    EXPECT_FALSE(fs::exists(entry));
}

TEST_F(AutoStart, PresenceAloneCounts) {
    fs::create_directories(entry.parent_path());
    writeBytes(entry, "");
    EXPECT_TRUE(platform::hasAutoStart());
}

TEST_F(AutoStart, AFolderThatCannotBeWrittenIsSilent) {
    // The autostart folder would have to be made below a plain file.
    writeBytes(config / "file", "x");
    ScopedEnv below("XDG_CONFIG_HOME", (config / "file").string());
    EXPECT_NO_THROW(platform::setAutoStart());
    EXPECT_FALSE(platform::hasAutoStart());
    EXPECT_NO_THROW(platform::clearAutoStart());
}

// A desktop that follows the autostart rules names itself; a bare window manager names none.
TEST(DesktopStartsPrograms, ByTheDesktopsName) {
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, false}, {"", false}, {"GNOME", true}, {"XFCE", true}, {"KDE", true}};
    for (const auto& [desktop, starts] : cases) {
        const ScopedEnv current("XDG_CURRENT_DESKTOP", desktop);
        EXPECT_EQ(platform::desktopStartsProgramsAtLogin(), starts) << desktop.value_or("unset");
    }
}

TEST(DesktopExecValue, QuotesAndEscapes) {
    const struct {
        const char* program;
        const char* value;
    } kCases[] = {
        {"/usr/bin/daylune", R"("/usr/bin/daylune")"},
        {"/opt/my apps/daylune", R"("/opt/my apps/daylune")"},
        {"/opt/a\"b/daylune", R"("/opt/a\\"b/daylune")"},
        {"/opt/$HOME/daylune", R"("/opt/\\$HOME/daylune")"},
        {"/opt/`x`/daylune", R"("/opt/\\`x\\`/daylune")"},
        {"/opt/back\\slash", R"("/opt/back\\\\slash")"},
        {"/opt/100%/daylune", R"("/opt/100%%/daylune")"},
        {"/opt/برنامه/daylune", R"("/opt/برنامه/daylune")"},
    };
    for (const auto& c : kCases) EXPECT_EQ(platform::desktopExecValue(c.program), c.value);
}

} // namespace
