// SPDX-License-Identifier: GPL-3.0-or-later
#include "AutoStart.h"

#include "ProgramPaths.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifndef _WIN32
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

#else

constexpr const wchar_t* kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The current user's key below a key of the test's own for the life of the fixture, so that the
// user's own Run key is never touched.
class AutoStart : public ::testing::Test {
protected:
    void SetUp() override {
        const std::wstring name =
            L"Software\\Daylune-test-" + std::to_wstring(GetCurrentProcessId());
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &m_user, nullptr),
                  ERROR_SUCCESS);
        m_name = name;
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, m_user), ERROR_SUCCESS);
    }
    void TearDown() override {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        if (m_user) RegCloseKey(m_user);
        if (!m_name.empty()) RegDeleteTreeW(HKEY_CURRENT_USER, m_name.c_str());
    }

    // The value's text, nothing when it is not there.
    static std::optional<std::wstring> runValue(const wchar_t* name) {
        wchar_t text[1024];
        DWORD size = sizeof text;
        if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, name, RRF_RT_REG_SZ, nullptr, text, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        return std::wstring(text);
    }
    static void setRunValue(const wchar_t* name, const std::wstring& text) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, name, REG_SZ, text.c_str(),
                                  DWORD((text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }

private:
    HKEY m_user = nullptr;
    std::wstring m_name;
};

TEST_F(AutoStart, TheRunValueComesAndGoes) {
    EXPECT_FALSE(platform::hasAutoStart());
    // No Run key at all: nothing happens, nothing is created.
    platform::clearAutoStart();
    EXPECT_FALSE(platform::hasAutoStart());
    HKEY run = nullptr;
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &run), ERROR_SUCCESS);

    // Another program's entry beside ours is left alone.
    setRunValue(L"Other", L"C:\\other.exe");
    platform::setAutoStart();
    EXPECT_TRUE(platform::hasAutoStart());
    EXPECT_EQ(runValue(L"Daylune"), L'"' + platform::programPath().wstring() + L'"');
    EXPECT_TRUE(runValue(L"Daylune")->ends_with(L"\\platform_tests.exe\""))
        << *runValue(L"Daylune");
    platform::setAutoStart();
    EXPECT_TRUE(platform::hasAutoStart());

    platform::clearAutoStart();
    EXPECT_FALSE(platform::hasAutoStart());
    EXPECT_EQ(runValue(L"Daylune"), std::nullopt);
    EXPECT_EQ(runValue(L"Other"), L"C:\\other.exe");
}

// Whatever the value holds, its presence is what counts.
TEST_F(AutoStart, PresenceAloneCounts) {
    setRunValue(L"Daylune", L"");
    EXPECT_TRUE(platform::hasAutoStart());
    platform::clearAutoStart();
    EXPECT_FALSE(platform::hasAutoStart());
}

#endif

} // namespace
