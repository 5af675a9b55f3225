// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

namespace {

std::size_t entriesIn(const fs::path& dir) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

TEST(WriteFileAtomically, ReplacesTheContent) {
    TempDir dir;
    const fs::path file = dir / "a.ini";
    platform::writeFileAtomically(file, "first");
    EXPECT_EQ(readBytes(file), "first");
    platform::writeFileAtomically(file, "second, longer");
    EXPECT_EQ(readBytes(file), "second, longer");
    platform::writeFileAtomically(file, "");
    EXPECT_EQ(readBytes(file), "");
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

#ifndef _WIN32
TEST(WriteFileAtomically, KeepsPermissionsAndLinks) {
    TempDir dir;
    const fs::path file = dir / "a.ini";
    writeBytes(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    platform::writeFileAtomically(file, "new");
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A settings file that is a link to a shared one: the shared file gets the content.
    fs::create_directory(dir / "shared");
    fs::create_symlink(dir / "shared" / "a.ini", dir / "link.ini");
    writeBytes(dir / "shared" / "a.ini", "old");
    platform::writeFileAtomically(dir / "link.ini", "new");
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(readBytes(dir / "shared" / "a.ini"), "new");
    EXPECT_EQ(entriesIn(dir / "shared"), 1u);
}

// The umask of the test run, put back when the scope ends.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(umask(mask)) {}
    ~ScopedUmask() { umask(m_old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_old;
};

fs::perms modeOf(const fs::path& file) {
    return fs::status(file).permissions();
}

// A file for its owner alone is 0600 whatever the umask and the old file's mode.
TEST(WriteFileAtomically, OwnerOnly) {
    constexpr fs::perms kOwner = fs::perms::owner_read | fs::perms::owner_write;
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}, mode_t{0277}}) {
        const ScopedUmask scoped(mask);
        TempDir dir;
        platform::writeFileAtomically(dir / "new.ini", "new", platform::FileAccess::ownerOnly);
        EXPECT_EQ(modeOf(dir / "new.ini"), kOwner) << std::oct << mask;
        writeBytes(dir / "old.ini", "old");
        fs::permissions(dir / "old.ini", kOwner | fs::perms::group_read | fs::perms::others_read);
        EXPECT_TRUE(platform::readableByOthers(dir / "old.ini"));
        platform::writeFileAtomically(dir / "old.ini", "new", platform::FileAccess::ownerOnly);
        EXPECT_EQ(modeOf(dir / "old.ini"), kOwner) << std::oct << mask;
        EXPECT_FALSE(platform::readableByOthers(dir / "old.ini"));
        EXPECT_EQ(readBytes(dir / "old.ini"), "new");
    }
    TempDir dir;
    EXPECT_FALSE(platform::readableByOthers(dir / "missing.ini"));
}
#endif

TEST(WriteFileAtomically, AFailureNamesTheFileAndLeavesNothing) {
    TempDir dir;
    const fs::path file = dir / "missing-folder" / "a.ini";
    try {
        platform::writeFileAtomically(file, "x");
        ADD_FAILURE() << "wrote into a missing folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }

    // The target is a folder: the rename fails after the temporary file was written.
    fs::create_directories(dir / "taken" / "inside");
    try {
        platform::writeFileAtomically(dir / "taken", "x");
        ADD_FAILURE() << "replaced a folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("taken"), std::string::npos) << e.what();
    }
    EXPECT_EQ(entriesIn(dir.path()), 1u) << "a temporary file was left behind";
}

#ifdef _WIN32
// Another program reading the file: Windows refuses to replace a file that is open, whatever the
// reader shares, and the reader keeps the old content whole.
TEST(WriteFileAtomically, AFileHeldOpenIsLeftAsItWas) {
    TempDir dir;
    const fs::path file = dir / "a.ini";
    writeBytes(file, "old");
    for (const DWORD share :
         {DWORD{FILE_SHARE_READ}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE}}) {
        const HANDLE reader = CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        try {
            platform::writeFileAtomically(file, "new");
            ADD_FAILURE() << "replaced a file held open, sharing " << share;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
        CloseHandle(reader);
        EXPECT_EQ(readBytes(file), "old");
        EXPECT_EQ(entriesIn(dir.path()), 1u) << "a temporary file was left behind";
    }
    platform::writeFileAtomically(file, "new");
    EXPECT_EQ(readBytes(file), "new");
}
#endif

} // namespace
