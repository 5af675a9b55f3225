#include "AtomicFile.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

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

} // namespace
