// SPDX-License-Identifier: GPL-3.0-or-later
#include "Settings.h"

#include "ProgramPaths.h"
#include "TempDir.h"
#include "TestLocales.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    TempDir dir;
    const fs::path file = dir / "daylune.ini";

    Settings readText(std::string_view bytes, std::string_view separator = ".") {
        writeBytes(file, bytes);
        return readSettings(file, separator);
    }
};

// Settings other than the defaults in every field.
Settings everythingChanged() {
    Settings s;
    s.latitude = -33.865;
    s.longitude = 151.2094;
    s.timeZone = 10.5;
    s.placeName = "Sydney";
    s.prayMethod = 6;
    s.prayMethodSaved = true; // as a file that names it reads
    s.asrMethod = 1;
    s.customSobhAngle = 19.5;
    s.customMaghribAngle = 4.25;
    s.customIshaAngle = 14;
    s.highLatitudeRule = 2;
    s.timeOffsets = {2, -1, 0, 30, -30, 5, -3};
    s.reminderMinutes = 15;
    s.playAzan = {false, true, false, true, false};
    s.azanFile = "/home/user/Music/اذان.mp3";
    s.notifyPrayer = {true, false, true, false, true};
    s.notifyMessage = "نماز <time>";
    s.desktopNotifications = false;
    s.trayCalendar = 'H';
    s.activePackages = "iran.s3db|hijri.s3db|";
    return s;
}

TEST_F(SettingsFile, NoFileGivesEveryDefault) {
    const Settings s = readSettings(file, ".");
    EXPECT_EQ(s.latitude, 35.7);
    EXPECT_EQ(s.longitude, 51.4);
    EXPECT_EQ(s.timeZone, 0);
    EXPECT_EQ(s.placeName, "تهران");
    // The method of the default place, Tehran, not one the user chose.
    EXPECT_EQ(s.prayMethod, kTehranMethod);
    EXPECT_FALSE(s.prayMethodSaved);
    EXPECT_EQ(s.asrMethod, 0);
    EXPECT_EQ(s.customSobhAngle, 18);
    EXPECT_EQ(s.customMaghribAngle, 0);
    EXPECT_EQ(s.customIshaAngle, 17);
    EXPECT_EQ(s.playAzan, (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_EQ(s.notifyPrayer, (std::array<bool, 5>{}));
    EXPECT_EQ(s.notifyMessage, "وقت <time> است.");
    // The desktop's notifications wherever a service answers.
    EXPECT_TRUE(s.desktopNotifications);
    EXPECT_EQ(s.trayCalendar, 'J');
    // Iran's official calendar from the first run, by Iran's table of lunar months.
    EXPECT_EQ(s.activePackages, "iran-jalali.s3db|iran-hijri.s3db|iran-gregorian.s3db|");
    EXPECT_EQ(s.hijriMode, HijriMode::iranTable);
    EXPECT_EQ(s.hijriCorrection, 0);
    EXPECT_EQ(fs::path(s.azanFile), platform::programDataDir() / "Sound" / "azan.mp3");

    // An empty file, or one with other sections only, is the same.
    EXPECT_EQ(readText(""), s);
    EXPECT_EQ(readText("[OTHER]\nlatitude=1\n"), s);
}

TEST_F(SettingsFile, ReadingRules) {
    const struct {
        const char* text;
        std::function<bool(const Settings&)> holds;
        const char* what;
    } kCases[] = {
        {"[PROGRAM]\ntry display=Gregorian\n", [](auto& s) { return s.trayCalendar == 'G'; },
         "a word beginning with G selects the Gregorian day"},
        {"[PROGRAM]\ntry display=j\n", [](auto& s) { return s.trayCalendar == 'j'; },
         "a lower-case j is kept (and selects the Hijri day)"},
        {"[PROGRAM]\ntry display=\n", [](auto& s) { return s.trayCalendar == 'J'; },
         "an empty value selects the Jalali day"},
        {"[PROGRAM]\ntry display=هجری\n", [](auto& s) { return s.trayCalendar == 'H'; },
         "a Persian word selects the Hijri day"},
        {"[PLAY AZAN]\nsobh=yes\n[PRAYER NOTIFICATION]\nsobh=yes\n",
         [](auto& s) { return s.playAzan[0] && !s.notifyPrayer[0]; }, "yes reads as the default"},
        {"[PRAYER NOTIFICATION]\ndhohr=2\nasr=0x1\nmaghrib=-1\nisha=0\n",
         [](auto& s) {
             return s.notifyPrayer == std::array<bool, 5>{false, true, true, true, false};
         },
         "any integer but 0 is true"},
        {"[CALC]\nmethod=0x7\nasr method=0x1\n",
         [](auto& s) { return s.prayMethod == 7 && s.asrMethod == 1; }, "hexadecimal"},
        {"[PROGRAM]\nlunar calendar=tabular\n",
         [](auto& s) { return s.hijriMode == HijriMode::iranTable; },
         "an unknown calendar is Iran's"},
        {"[CALC]\nmethod=Hanafi\nasr method=\n",
         [](auto& s) { return !s.prayMethodSaved && s.asrMethod == 0; },
         "an integer that does not read gives the default"},
        {"[LOCATION]\nlatitude=abc\nlongitude=\ntime zone=3.5\n",
         [](auto& s) { return s.latitude == 35.7 && s.longitude == 51.4 && s.timeZone == 3.5; },
         "a real that does not read gives the default"},
        {"[CALC]\nsobh angle=19,5\nmaghrib angle=4\nisha angle=x\n",
         [](auto& s) {
             return s.customSobhAngle == 19.5 && s.customMaghribAngle == 4 &&
                    s.customIshaAngle == 17;
         },
         "the three angles"},
        {"[PLAY AZAN]\nfile=\n[PRAYER NOTIFICATION]\nmsg=\n[EVENTS]\nactive events=\n",
         [](auto& s) {
             return s.azanFile.empty() && s.notifyMessage.empty() && s.activePackages.empty();
         },
         "an empty text is empty, not the default"},
        {"[PROGRAM]\nlunar calendar=arithmetic\nlunar correction=-1\n",
         [](auto& s) { return s.hijriMode == HijriMode::arithmetic && s.hijriCorrection == -1; },
         "the arithmetical calendar, a day back"},
        {"[PROGRAM]\nlatin digits=1\n", [](auto& s) { return s.digits == Digits::latin; },
         "Latin digits chosen"},
        {"[PROGRAM]\nlatin digits=x\n", [](auto& s) { return s.digits == Digits::persian; },
         "Persian digits unless Latin ones are chosen"},
        {"[CALC]\nhigh latitude rule=1\nsobh offset=-30\nisha offset=0x1e\n"
         "[PRAYER NOTIFICATION]\nreminder minutes=60\n",
         [](auto& s) {
             return s.highLatitudeRule == 1 &&
                    s.timeOffsets == TimeOffsets{-30, 0, 0, 0, 0, 0, 30} && s.reminderMinutes == 60;
         },
         "the high-latitude rule, offsets and the reminder at the ends of their ranges"},
        {"[PLAY AZAN]\nfile=/home/کاربر/اذان.mp3\n[PRAYER NOTIFICATION]\nmsg=نماز <time>\n"
         "[EVENTS]\nactive events=مناسبت‌ها.s3db|\n",
         [](auto& s) {
             return s.azanFile == "/home/کاربر/اذان.mp3" && s.notifyMessage == "نماز <time>" &&
                    s.activePackages == "مناسبت‌ها.s3db|";
         },
         "UTF-8 without a byte-order mark, as editors save it"},
        {"[events]\nACTIVE EVENTS = a.s3db|b.s3db| \n",
         [](auto& s) { return s.activePackages == "a.s3db|b.s3db|"; },
         "names without regard to case, spaces trimmed"},
    };
    for (const auto& c : kCases) EXPECT_TRUE(c.holds(readText(c.text))) << c.what;
}

// A number out of the range the options dialog allows reads as its default, not as the nearest
// end nor cut to fit, and is reported naming the file, the key and the value; so is one that is
// not a number. Every other key of the file is read as usual.
TEST_F(SettingsFile, AValueOutOfItsRangeIsTheDefaultAndReported) {
    const struct {
        const char* line;                           // under its section
        std::function<bool(const Settings&)> holds; // the default in force
        const char* said;                           // in the report
    } kCases[] = {
        {"[LOCATION]\nlatitude=1e308", [](auto& s) { return s.latitude == 35.7; },
         "[LOCATION] latitude=1e308 is outside -90 to 90; the default 35.7 is used"},
        {"[LOCATION]\nlatitude=-90.5", [](auto& s) { return s.latitude == 35.7; }, "-90.5"},
        {"[LOCATION]\nlongitude=inf", [](auto& s) { return s.longitude == 51.4; }, "longitude=inf"},
        {"[LOCATION]\nlongitude=nan", [](auto& s) { return s.longitude == 51.4; }, "longitude=nan"},
        {"[LOCATION]\ntime zone=99999", [](auto& s) { return s.timeZone == 0; },
         "time zone=99999 is outside -12 to 14; the default 0 is used"},
        {"[LOCATION]\ntime zone=-12.5", [](auto& s) { return s.timeZone == 0; }, "-12.5"},
        {"[LOCATION]\nlatitude=abc", [](auto& s) { return s.latitude == 35.7; },
         "latitude=abc is not a number; the default 35.7 is used"},
        {"[CALC]\nmethod=99", [](auto& s) { return !s.prayMethodSaved && s.prayMethod == 7; },
         "[CALC] method=99 is outside 0 to 7; the default (the method of the place) is used"},
        // Once cut to 16 bits: 65542 was method 6, the manual one nobody chose.
        {"[CALC]\nmethod=65542", [](auto& s) { return !s.prayMethodSaved; }, "method=65542"},
        {"[CALC]\nmethod=-1", [](auto& s) { return !s.prayMethodSaved; }, "method=-1"},
        {"[CALC]\nasr method=0xFFFF", [](auto& s) { return s.asrMethod == 0; }, "0xFFFF"},
        {"[CALC]\nsobh angle=-3", [](auto& s) { return s.customSobhAngle == 18; }, "sobh angle"},
        {"[CALC]\nisha angle=91", [](auto& s) { return s.customIshaAngle == 17; }, "isha angle"},
        {"[CALC]\nhigh latitude rule=3", [](auto& s) { return s.highLatitudeRule == 0; },
         "high latitude rule=3 is outside 0 to 2"},
        {"[CALC]\nsobh offset=31", [](auto& s) { return s.timeOffsets[0] == 0; },
         "sobh offset=31 is outside -30 to 30"},
        {"[CALC]\nasr offset=-90", [](auto& s) { return s.timeOffsets[3] == 0; }, "asr offset"},
        {"[PRAYER NOTIFICATION]\nreminder minutes=-5",
         [](auto& s) { return s.reminderMinutes == 0; }, "reminder minutes=-5"},
        {"[PROGRAM]\nlunar correction=7", [](auto& s) { return s.hijriCorrection == 0; },
         "lunar correction=7 is outside -2 to 2; the default 0 is used"},
        {"[PROGRAM]\nlunar correction=-30", [](auto& s) { return s.hijriCorrection == 0; },
         "lunar correction=-30"},
    };
    for (const auto& c : kCases) {
        writeBytes(file, std::string(c.line) + "\n[PROGRAM]\ntry display=G\n");
        std::vector<std::string> refused;
        const Settings s = readSettings(file, ".", &refused);
        EXPECT_TRUE(c.holds(s)) << c.line;
        EXPECT_EQ(s.trayCalendar, 'G') << c.line << ": the rest of the file not read";
        ASSERT_EQ(refused.size(), 1u) << c.line;
        EXPECT_NE(refused[0].find(c.said), std::string::npos) << refused[0];
        EXPECT_NE(refused[0].find(file.string()), std::string::npos) << refused[0];
    }

    // Every value at the ends of its range, or absent, is taken without a word.
    writeBytes(file, "[LOCATION]\nlatitude=-90\nlongitude=180\ntime zone=14\n"
                     "[CALC]\nmethod=7\nasr method=1\nsobh angle=0\nisha angle=90\n"
                     "isha offset=-30\n[PROGRAM]\nlunar correction=-2\n");
    std::vector<std::string> refused;
    const Settings ends = readSettings(file, ".", &refused);
    EXPECT_TRUE(refused.empty()) << refused.front();
    EXPECT_EQ(ends.latitude, -90);
    EXPECT_EQ(ends.timeZone, 14);
    EXPECT_EQ(ends.prayMethod, 7);
    EXPECT_EQ(ends.customIshaAngle, 90);
    EXPECT_EQ(ends.hijriCorrection, -2);
}

// A file names the method once the options saved it; until then the place decides
// (places::methodFollowsPlace). A place's name is the file's, or Tehran's for the default
// coordinates of a file from before names were kept; coordinates of its own have none.
TEST_F(SettingsFile, TheMethodAndThePlacesNameAsTheFileHasThem) {
    const struct {
        const char* text;
        bool saved;
        std::uint16_t method;
        const char* name;
    } kCases[] = {
        {"", false, kTehranMethod, "تهران"},
        {"[CALC]\nasr method=1\n", false, kTehranMethod, "تهران"},
        {"[CALC]\nmethod=0\n", true, 0, "تهران"},
        {"[CALC]\nmethod=7\n", true, 7, "تهران"},
        {"[LOCATION]\nlatitude=21.42\nlongitude=39.83\n", false, kTehranMethod, ""},
        {"[LOCATION]\nlatitude=21.42\nlongitude=39.83\nplace=Makkah\n[CALC]\nmethod=4\n", true, 4,
         "Makkah"},
        {"[LOCATION]\nplace=\n", false, kTehranMethod, ""},
    };
    for (const auto& c : kCases) {
        const Settings s = readText(c.text);
        EXPECT_EQ(s.prayMethodSaved, c.saved) << c.text;
        EXPECT_EQ(s.prayMethod, c.method) << c.text;
        EXPECT_EQ(s.placeName, c.name) << c.text;
    }
}

TEST_F(SettingsFile, ANewFileHoldsEveryKeyInTheOrderOfTheSave) {
    writeSettings(file, Settings{}, true, ".");
    const std::string dataDir = platform::programDataDir().string();
    const std::string expected =
        "[LOCATION]\r\nlatitude=35.7\r\nlongitude=51.4\r\ntime zone=0\r\n"
        "place=\xCA\xE5\xD1\xC7\xE4\r\n"
        "\r\n[CALC]\r\nmethod=7\r\nasr method=0\r\nsobh angle=18\r\n"
        "maghrib angle=0\r\nisha angle=17\r\nhigh latitude rule=0\r\nsobh offset=0\r\n"
        "sunrise offset=0\r\ndhohr offset=0\r\nasr offset=0\r\nsunset offset=0\r\n"
        "maghrib offset=0\r\nisha offset=0\r\n"
        "\r\n[PLAY AZAN]\r\nsobh=1\r\ndhohr=1\r\nasr=1\r\nmaghrib=1\r\n"
        "isha=1\r\nfile=" +
        (fs::path(dataDir) / "Sound" / "azan.mp3").string() +
        "\r\n"
        "\r\n[PRAYER NOTIFICATION]\r\nsobh=0\r\ndhohr=0\r\nasr=0\r\n"
        "maghrib=0\r\nisha=0\r\nmsg=\xE6\xDE\xCA <time> \xC7\xD3\xCA.\r\n"
        "reminder minutes=0\r\ndesktop notifications=1\r\n"
        "\r\n[PROGRAM]\r\ntry display=J\r\nlunar calendar=iran\r\n"
        "lunar correction=0\r\nlatin digits=0\r\n"
        "\r\n[EVENTS]\r\nactive events=iran-jalali.s3db|iran-hijri.s3db|iran-gregorian.s3db|\r\n";
    EXPECT_EQ(readBytes(file), expected);
}

TEST_F(SettingsFile, WhatIsWrittenReadsBackUnderAnyRegionalSettings) {
    const Settings s = everythingChanged();
    for (const char* written : {".", ",", "\xD9\xAB"}) {
        writeSettings(file, s, true, written);
        for (const char* read : {".", ",", "\xD9\xAB"})
            EXPECT_EQ(readSettings(file, read), s) << written << " read with " << read;
    }
}

TEST_F(SettingsFile, TheManualAnglesAreWrittenOnlyForTheManualMethod) {
    Settings manual = everythingChanged();
    writeSettings(file, manual, true, ".");

    Settings standard = manual;
    standard.prayMethod = 2;
    standard.customSobhAngle = 18;
    standard.customMaghribAngle = 0;
    standard.customIshaAngle = 17;
    writeSettings(file, standard, false, ".");
    const Settings read = readSettings(file, ".");
    EXPECT_EQ(read.prayMethod, 2);
    EXPECT_EQ(read.customSobhAngle, 19.5);
    EXPECT_EQ(read.customMaghribAngle, 4.25);
    EXPECT_EQ(read.customIshaAngle, 14);

    fs::remove(file);
    writeSettings(file, standard, false, ".");
    EXPECT_EQ(readBytes(file).find("angle"), std::string::npos);
}

TEST_F(SettingsFile, RealsFollowTheUsersRegionalSettings) {
#ifdef _WIN32
    GTEST_SKIP() << "the regional settings are the user's there, with no locale of a test's own";
#endif
    ScopedEnv locpath("LOCPATH", compiledLocales({"de_DE"}).string());
    ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    Settings s;
    s.latitude = 38.08;
    writeSettings(file, s, false);
    EXPECT_NE(readBytes(file).find("\r\nlatitude=38,08\r\n"), std::string::npos);
    EXPECT_EQ(readSettings(file).latitude, 38.08);
}

TEST_F(SettingsFile, ASaveKeepsUnknownKeysAndComments) {
    writeBytes(file, "; written by hand\n"
                     "[location]\n"
                     "Latitude = 1\n"
                     "city=Tabriz\n"
                     "[WINDOW]\n"
                     "left=10\n");
    writeSettings(file, everythingChanged(), true, ",");
    const std::string bytes = readBytes(file);
    EXPECT_EQ(bytes.substr(0, bytes.find("[WINDOW]")),
              "; written by hand\n[location]\nLatitude = -33,865\ncity=Tabriz\n"
              "longitude=151,2094\ntime zone=10,5\nplace=Sydney\n");
    EXPECT_NE(bytes.find("[WINDOW]\nleft=10\n"), std::string::npos);
}

TEST_F(SettingsFile, ATextOutsideTheCodePageIsKeptWhole) {
    // Typed on a Persian keyboard: the yeh is U+06CC, which code page 1256 cannot hold.
    Settings s;
    s.notifyMessage = "وقت نماز <time> فرا رسیده است";
    writeSettings(file, s, false, ".");
    EXPECT_EQ(readBytes(file).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(readSettings(file, ".").notifyMessage, s.notifyMessage);

    s.notifyMessage = "وقت <time> است.";
    writeSettings(file, s, false, ".");
    EXPECT_NE(readBytes(file).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(readSettings(file, ".").notifyMessage, s.notifyMessage);
}

TEST_F(SettingsFile, AFailedSaveLeavesTheOldFileAndNamesTheFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no limit of a process's file size to stand for a full disk";
#else
    writeSettings(file, Settings{}, true, ".");
    const std::string before = readBytes(file);

    // A full disk: no file of this process may grow past 16 bytes.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 16;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        writeSettings(file, everythingChanged(), true, ".");
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_NE(message.find(file.string()), std::string::npos) << message;
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
#endif
}

TEST_F(SettingsFile, ATextWithALineBreakIsRefusedNamingTheFile) {
    writeSettings(file, Settings{}, true, ".");
    const std::string before = readBytes(file);
    Settings s;
    s.notifyMessage = "two\nlines";
    try {
        writeSettings(file, s, false, ".");
        ADD_FAILURE() << "wrote a line break";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(readBytes(file), before);
}

// The file is one user's: a new one is theirs alone whatever the umask. An old one keeps its
// mode, unless it holds the geocoding key, which other users must not read: then it is made
// private, and the save says so, once.
TEST_F(SettingsFile, PrivateToItsUser) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps who may read a file in its folder's access list, not its mode";
#endif
    constexpr fs::perms kOwner = fs::perms::owner_read | fs::perms::owner_write;
    constexpr fs::perms kShared = kOwner | fs::perms::group_read | fs::perms::others_read;
    for (const mode_t mask : {mode_t{0}, mode_t{022}}) {
        const mode_t old = umask(mask);
        fs::remove(file);
        EXPECT_FALSE(writeSettings(file, Settings{}, true, "."));
        EXPECT_EQ(fs::status(file).permissions(), kOwner) << std::oct << mask;
        umask(old);
    }

    writeBytes(file, "[GEOCODER]\r\nkey=abc-123\r\n");
    fs::permissions(file, kShared);
    EXPECT_TRUE(writeSettings(file, Settings{}, true, ".")) << "the key was readable by others";
    EXPECT_EQ(fs::status(file).permissions(), kOwner);
    EXPECT_NE(readBytes(file).find("key=abc-123"), std::string::npos);
    EXPECT_FALSE(writeSettings(file, Settings{}, true, ".")) << "said once";

    // Without a key the mode the user gave the file stays.
    writeBytes(file, "[LOCATION]\r\nlatitude=1\r\n");
    fs::permissions(file, kShared);
    EXPECT_FALSE(writeSettings(file, Settings{}, true, "."));
    EXPECT_EQ(fs::status(file).permissions(), kShared);
    // An empty key is no key.
    writeBytes(file, "[GEOCODER]\r\nkey=\r\n");
    fs::permissions(file, kShared);
    EXPECT_FALSE(writeSettings(file, Settings{}, true, "."));
    EXPECT_EQ(fs::status(file).permissions(), kShared);
}

TEST_F(SettingsFile, TheUsersFolderIsCreated) {
    const fs::path deep = dir / "config" / "daylune" / "daylune.ini";
    writeSettings(deep, everythingChanged(), false, ".");
    EXPECT_EQ(readSettings(deep, ".").activePackages, "iran.s3db|hijri.s3db|");

    // A folder that cannot be made is an error naming the file.
    writeBytes(dir / "plain", "x");
    try {
        writeSettings(dir / "plain" / "daylune.ini", Settings{}, false, ".");
        ADD_FAILURE() << "wrote below a file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find((fs::path("plain") / "daylune.ini").string()),
                  std::string::npos)
            << e.what();
    }
}

// A file that exists but cannot be read: reading it is an error naming it, and a save refuses
// rather than replace it, since its other lines would be lost.
TEST_F(SettingsFile, AnUnreadableFileIsAnErrorAndNeverReplaced) {
    const struct {
        const char* what;
        bool rootReadsIt;
        std::function<void(const fs::path&)> make;
        std::function<bool(const fs::path&)> unchanged;
    } kCases[] = {
#ifndef _WIN32 // the read-only attribute is all that is left of "none" there
        {"no permission", true,
         [](const fs::path& f) {
             writeBytes(f, "[LOCATION]\r\nlatitude=30\r\n");
             fs::permissions(f, fs::perms::none);
         },
         [](const fs::path& f) {
             fs::permissions(f, fs::perms::owner_read);
             return readBytes(f) == "[LOCATION]\r\nlatitude=30\r\n";
         }},
#endif
        {"a folder of that name", false,
         [](const fs::path& f) {
             fs::create_directory(f);
             writeBytes(f / "kept", "x");
         },
         [](const fs::path& f) { return readBytes(f / "kept") == "x"; }},
#ifndef _WIN32
        // Reading the process's memory at address 0 fails with an I/O error.
        {"an I/O error", false, [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); },
         [](const fs::path& f) { return fs::read_symlink(f) == "/proc/self/mem"; }},
#endif
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
#ifndef _WIN32
        if (c.rootReadsIt && geteuid() == 0) continue; // whatever the permissions say
#endif
        TempDir own;
        const fs::path f = own / "daylune.ini";
        c.make(f);
        for (const auto& attempt : std::initializer_list<std::function<void()>>{
                 [&] { readSettings(f, "."); }, [&] { writeSettings(f, Settings{}, true, "."); }}) {
            try {
                attempt();
                ADD_FAILURE() << "no error";
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(f.string()), std::string::npos) << e.what();
            }
        }
        EXPECT_TRUE(c.unchanged(f));
    }
}

TEST(SettingsFilePath, BesideAProgramInItsOwnFolder) {
    TempDir portable;
    EXPECT_EQ(settingsFilePathFor(portable.path()), portable / "daylune.ini");
    // The tests run from the build tree, which is such a folder.
    ScopedEnv none("DAYLUNE_SETTINGS", std::nullopt);
    EXPECT_EQ(settingsFilePath(), platform::programDir() / "daylune.ini");
}

// A run that must leave the user's file alone names another one.
TEST(SettingsFilePath, TheFileTheEnvironmentNames) {
    TempDir own;
    {
        ScopedEnv named("DAYLUNE_SETTINGS", (own / "mine.ini").string());
        EXPECT_EQ(settingsFilePath(), own / "mine.ini");
    }
    ScopedEnv empty("DAYLUNE_SETTINGS", "");
    EXPECT_EQ(settingsFilePath(), platform::programDir() / "daylune.ini");
}

TEST(SettingsFilePath, InTheUsersConfigurationForAnInstalledProgram) {
    TempDir prefix;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "daylune");
    const fs::path program = prefix / "bin";

#ifdef _WIN32
    // %APPDATA%\Daylune, where the user's packages are too.
    EXPECT_EQ(settingsFilePathFor(program), platform::userConfigDir() / "Daylune" / "daylune.ini");
    EXPECT_EQ(settingsFilePathFor(program).parent_path(), platform::userDataDir());
#else
    TempDir config;
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", config.path().string());
        EXPECT_EQ(settingsFilePathFor(program), config / "daylune" / "daylune.ini");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(settingsFilePathFor(program), "/home/someone/.config/daylune/daylune.ini");
    }
    {
        // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/config");
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(settingsFilePathFor(program), "/home/someone/.config/daylune/daylune.ini");
    }
#endif
}

} // namespace
