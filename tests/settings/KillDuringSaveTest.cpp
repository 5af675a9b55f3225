// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that survive a kill: a child process saves over and over and is killed with SIGKILL at a
// random moment; the file is then always the old content or the new one, whole, and no
// temporary file piles up for the next save to trip over.
#include "AutoStart.h"
#include "Settings.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 1000;

// Runs `save` in a child over and over and kills it at a random moment within `within` once its
// first save is done (a child takes longer to start than a save), then waits for it to die.
template <typename Save>
void killDuringSaves(std::mt19937& random, std::chrono::microseconds within, Save save) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        save(0);
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        for (unsigned n = 1;; ++n) save(n);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    if (started)
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<std::int64_t>(0, within.count())(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the child did not save";
}

// Four saves' time: the kill falls in the first save after the signal, or a later one.
template <typename Save> std::chrono::microseconds fourSaves(Save save) {
    const auto start = std::chrono::steady_clock::now();
    for (unsigned n = 0; n < 20; ++n) save(n);
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start) /
           5;
}

// A kill is the death of a process, not a power cut: the disk's flushes play no part in it, so the
// files go to memory where the system has a folder there, which makes the saves quick.
fs::path quickFolder() {
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

std::size_t filesIn(const fs::path& folder) {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST(KillDuringSave, TheSettingsFileIsTheOldOrTheNewWhole) {
    TempDir dir(quickFolder());
    const fs::path file = dir / "daylune.ini";
    // Two versions of the file, of different lengths.
    Settings first, second;
    second.latitude = -33.865;
    second.notifyMessage = "یادآوری: وقت <time> است، برای نماز آماده شوید.";
    writeSettings(file, second, true, ".");
    const std::string secondBytes = readBytes(file);
    writeSettings(file, first, true, ".");
    const std::string firstBytes = readBytes(file);
    ASSERT_NE(firstBytes, secondBytes);

    const auto save = [&](unsigned n) {
        writeSettings(file, n % 2 == 0 ? second : first, true, ".");
    };
    const std::chrono::microseconds within = fourSaves(save);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::set<std::string> seen;
    int whole = 0, cutShort = 0;
    for (int round = 0; round < kRounds; ++round) {
        killDuringSaves(random, within, save);
        // A temporary file left: the kill fell inside a save.
        if (filesIn(dir.path()) > 1) ++cutShort;
        const std::string bytes = readBytes(file);
        if (bytes == firstBytes || bytes == secondBytes)
            ++whole;
        else
            ADD_FAILURE() << "round " << round << " (seed " << seed << "): " << bytes.size()
                          << " bytes, neither version";
        seen.insert(bytes);
    }
    EXPECT_EQ(whole, kRounds) << "seed " << seed;
    // The kills fell at different moments: both versions were left at some point.
    EXPECT_EQ(seen.size(), 2u) << "seed " << seed;
    EXPECT_GT(cutShort, 0) << "no kill fell inside a save";
    std::printf("%d of %d kills fell inside a save, %d files whole\n", cutShort, kRounds, whole);
    // A save after the kills clears what they left, and works.
    writeSettings(file, second, true, ".");
    EXPECT_EQ(readBytes(file), secondBytes);
    EXPECT_EQ(filesIn(dir.path()), 1u) << "temporary files left behind";
}

TEST(KillDuringSave, TheAutostartEntryIsMissingOrWhole) {
    TempDir dir(quickFolder());
    const ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
    const fs::path entry = platform::autoStartEntryPath();
    platform::setAutoStart();
    const std::string expected = readBytes(entry);
    ASSERT_FALSE(expected.empty());
    fs::remove(entry);

    const auto save = [](unsigned) { platform::setAutoStart(); };
    const std::chrono::microseconds within = fourSaves(save);
    fs::remove(entry);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    int whole = 0, missing = 0;
    for (int round = 0; round < kRounds; ++round) {
        killDuringSaves(random, within, save);
        if (!fs::exists(entry))
            ++missing;
        else if (readBytes(entry) == expected)
            ++whole;
        else
            ADD_FAILURE() << "round " << round << " (seed " << seed << "): a broken entry";
        // Every other round starts from no entry, as a user who turned it off.
        if (round % 2 == 0) fs::remove(entry);
    }
    EXPECT_EQ(whole + missing, kRounds) << "seed " << seed;
    platform::setAutoStart();
    EXPECT_EQ(readBytes(entry), expected);
    EXPECT_EQ(filesIn(entry.parent_path()), 1u) << "temporary files left behind";
}
