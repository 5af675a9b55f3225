#include "dateDetails.h"

#include "HijriCalendar.h"

#include "JalaliLib.h"
#include "PrayTimeLib.h"
#include "RegionalSettings.h"
#include "Sqlite.h"
#include "TempDir.h"
#include "caFace.h"
#include "main.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The dialog with the windows it reads, and the user's package folder in a fresh place.
class DayDetails : public ::testing::Test {
protected:
    void SetUp() override {
        mainFrm = &window;
        caFaceFrm = &view;
        dateDetailsFrm = &details;
        resetPrayTimeEngine();
        window.settings.activePackages.clear();
    }
    void TearDown() override {
        details.hide();
        dateDetailsFrm = nullptr;
        caFaceFrm = nullptr;
        mainFrm = nullptr;
        resetPrayTimeEngine();
    }
    void showDay(dateRec jalali) {
        view.detailsDate = jalali;
        details.show();
        details.hide();
    }
    // A Jalali package in the user's folder with one event on each given day.
    void writePackage(const std::string& file, const std::string& events) const {
        const fs::path folder = data.path() / "daylune" / "events";
        fs::create_directories(folder);
        events::Database db(folder / file, events::Database::Mode::CreateWrite);
        db.exec("CREATE TABLE db_definition (name TEXT, value TEXT);"
                "CREATE TABLE events (id INTEGER PRIMARY KEY, name TEXT, description TEXT, "
                "holiday TEXT, month INTEGER, day INTEGER);"
                "INSERT INTO db_definition VALUES ('DB_NAME', 'test'), ('CALENDAR', 'jal');" +
                events);
        db.close();
    }

    TempDir data;
    ScopedEnv dataHome{"XDG_DATA_HOME", data.path().string()};
    TmainFrm window;
    TcaFaceFrm view;
    TdateDetailsFrm details;
};

} // namespace

TEST_F(DayDetails, Window) {
    EXPECT_EQ(details.size(), QSize(231, 386));
    EXPECT_EQ(details.windowTitle().toStdString(), "جزئيات روزانه");
    const struct {
        const char* name;
        const char* caption;
    } kTitles[] = {{"Label4", "تقويم شمسي"}, {"Label3", "تقويم ميلادي"}, {"Label1", "تقويم قمري"},
                   {"Label7", "فجر"},        {"Label6", "طلوع آفتاب"},   {"Label5", "ظهر"},
                   {"Label10", "عصر"},       {"Label9", "غروب آفتاب"},   {"Label8", "مغرب"},
                   {"Label11", "عشا"}};
    for (const auto& t : kTitles) {
        const auto* label = details.findChild<QLabel*>(t.name);
        ASSERT_NE(label, nullptr) << t.name;
        EXPECT_EQ(label->text().toStdString(), t.caption);
        EXPECT_EQ(label->x(), 132) << t.name;
    }
    EXPECT_TRUE(details.eventsMemo->isReadOnly());
    EXPECT_EQ(details.holidayLbl->text().toStdString(), "تعطيل رسمي");
    EXPECT_TRUE(details.holidayLbl->isHidden());
}

TEST_F(DayDetails, ThreeDatesOfTheFirstOfFarvardin1388) {
    showDay({1388, 1, 1});
    EXPECT_EQ(details.jDateLbl->text().toStdString(), "1 فروردین 1388");
    EXPECT_EQ(details.gDateLbl->text().toStdString(),
              "21 " + platform::shortGregorianMonthName(3) + " 2009");
    // Rabi al-Awwal 1430 began on 27 February 2009 in Iran, a day after the arithmetical one.
    EXPECT_EQ(details.hDateLbl->text().toStdString(), "23 ربيع الأول 1430");
    EXPECT_TRUE(details.hijriNoteLbl->text().isEmpty());
}

// A Hijri date that may still move, or that is not Iran's, says so under it.
TEST_F(DayDetails, NoteUnderAForecastOrArithmeticalHijriDate) {
    showDay({1405, 4, 4}); // 25 June 2026, Ashura by a forecast
    EXPECT_EQ(details.hDateLbl->text().toStdString(), "10 محرّم 1448");
    EXPECT_NE(details.hijriNoteLbl->text().indexOf("پیش‌بینی"), -1);
    setHijriCalendar({iranLunarTable(), HijriMode::arithmetic, 0});
    details.FormShow();
    EXPECT_EQ(details.hDateLbl->text().toStdString(), "9 محرّم 1448");
    EXPECT_NE(details.hijriNoteLbl->text().indexOf("حساب"), -1);
    setHijriCalendar({});
}

// 6 March 2009 in Tehran, standard time, the first method.
TEST_F(DayDetails, SevenTimesOfTheDay) {
    window.settings.latitude = 35.7;
    window.settings.longitude = 51.4;
    window.settings.timeZone = 3.5;
    window.settings.prayMethod = 0;
    applyPrayerSettings(window.settings);
    showDay(gregorianToJalali(2009, 3, 6));
    const QLabel* labels[] = {details.fajrLbl, details.sunriseLbl, details.dohrLbl,
                              details.asrLbl,  details.sunsetLbl,  details.maghribLbl,
                              details.ishaLbl};
    const char* expected[] = {"05:13", "06:28", "12:16", "15:33", "18:04", "18:20", "19:09"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(labels[i]->text().toStdString(), expected[i]) << i;

    // A new place counts at the next showing, without a restart.
    window.settings.longitude = 59.6;
    showDay(gregorianToJalali(2009, 3, 6));
    EXPECT_NE(details.fajrLbl->text().toStdString(), "05:13");
}

// Where the sun does not rise or set, the rows of the times it cannot give say so instead of
// showing a midnight.
TEST_F(DayDetails, PolarDayAndNightAreSaid) {
    window.settings.longitude = 25;
    window.settings.timeZone = 2;
    const struct {
        double latitude;
        dateRec gregorian;
        const char *sunrise, *sunset, *fajr, *dohr;
    } kCases[] = {
        {70, {2009, 6, 21}, "—", "خورشید غروب نمی‌کند", "—", "12:22"},
        // The sun never rises, but it still climbs to 16 degrees below the horizon.
        {70, {2009, 12, 21}, "خورشید طلوع نمی‌کند", "—", "07:31", "12:18"},
        {60, {2009, 6, 21}, "02:56", "21:48", "00:22", "12:22"},
    };
    for (const auto& c : kCases) {
        window.settings.latitude = c.latitude;
        showDay(gregorianToJalali(c.gregorian.year, c.gregorian.month, c.gregorian.day));
        EXPECT_EQ(details.sunriseLbl->text().toStdString(), c.sunrise) << c.gregorian.month;
        EXPECT_EQ(details.sunsetLbl->text().toStdString(), c.sunset) << c.gregorian.month;
        EXPECT_EQ(details.fajrLbl->text().toStdString(), c.fajr) << c.gregorian.month;
        EXPECT_EQ(details.dohrLbl->text().toStdString(), c.dohr) << c.gregorian.month;
    }
}

// Every event of the day, package after package; the holiday is the second row of its day.
TEST_F(DayDetails, EventsOfTwoPackagesAndTheHolidayMark) {
    writePackage("first.s3db", "INSERT INTO events (name, holiday, month, day) VALUES "
                               "('آغاز سال', 'n', 1, 1), ('نوروز', 'y', 1, 1), "
                               "('روز عادی', 'n', 1, 10);");
    writePackage("second.s3db", "INSERT INTO events (name, holiday, month, day) VALUES "
                                "('آغاز بهار', 'n', 1, 1);");
    writePackage("inactive.s3db", "INSERT INTO events (name, holiday, month, day) VALUES "
                                  "('هرگز', 'y', 1, 12);");
    window.settings.activePackages = "first.s3db|second.s3db|";

    showDay({1403, 1, 1});
    EXPECT_EQ(details.eventsMemo->toPlainText().toStdString(), "آغاز سال\nنوروز\nآغاز بهار");
    EXPECT_FALSE(details.holidayLbl->isHidden());

    showDay({1403, 1, 10});
    EXPECT_EQ(details.eventsMemo->toPlainText().toStdString(), "روز عادی");
    EXPECT_TRUE(details.holidayLbl->isHidden()) << "the mark of the day shown before";

    showDay({1403, 1, 12});
    EXPECT_TRUE(details.eventsMemo->toPlainText().isEmpty());
    EXPECT_TRUE(details.holidayLbl->isHidden()) << "an inactive package was read";
}

// A package that cannot be read stops the filling with an error; what the dialog showed for
// the day before does not stay under the new date.
TEST_F(DayDetails, BrokenPackageLeavesNoEventsOfAnotherDay) {
    writePackage("first.s3db", "INSERT INTO events (name, holiday, month, day) VALUES "
                               "('نوروز', 'y', 1, 1);");
    window.settings.activePackages = "first.s3db|broken.s3db|";
    showDay({1403, 1, 1});
    ASSERT_FALSE(details.eventsMemo->toPlainText().isEmpty());

    writeBytes(data.path() / "daylune" / "events" / "broken.s3db", "not a database");
    view.detailsDate = {1403, 1, 2};
    EXPECT_THROW(details.FormShow(), std::exception);
    EXPECT_TRUE(details.eventsMemo->toPlainText().isEmpty());
    EXPECT_TRUE(details.holidayLbl->isHidden());
}
