// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayDetailsDialog.h"

#include "HijriCalendar.h"

#include "Ink.h"
#include "JalaliLib.h"
#include "OwnEventDialog.h"
#include "PrayTimeLib.h"
#include "Sqlite.h"
#include "TempDir.h"
#include "TestHub.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The dialog with the program it reads, and the user's package folder in a fresh place.
class DayDetails : public ::testing::Test {
protected:
    void SetUp() override {
        theDayDetails = &details;
        resetPrayTimeEngine();
        program.settings.activePackages.clear();
    }
    void TearDown() override {
        details.hide();
        theDayDetails = nullptr;
        resetPrayTimeEngine();
    }
    void showDay(dateRec jalali) {
        details.detailsDate = jalali;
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
    TestHub program;
    DayDetailsDialog details{program.settings};
    QMetaObject::Connection told = QObject::connect(&details, &DayDetailsDialog::ownEventsChanged,
                                                    [this] { program.ownEventsChanged(); });
};

} // namespace

TEST_F(DayDetails, Window) {
    // Taller than the first design by the group of the user's own events.
    EXPECT_EQ(details.size(), QSize(231, 596));
    EXPECT_EQ(details.ownEventsGroup->title().toStdString(), "رویدادهای من");
    EXPECT_EQ(details.addBtn->text().toStdString(), "افزودن");
    EXPECT_EQ(details.editBtn->text().toStdString(), "ویرایش");
    EXPECT_EQ(details.deleteBtn->text().toStdString(), "حذف");
    EXPECT_EQ(details.windowTitle().toStdString(), "جزئیات روزانه");
    const struct {
        const char* name;
        const char* caption;
    } kTitles[] = {{"jalaliTitle", "تقویم شمسی"},
                   {"gregorianTitle", "تقویم میلادی"},
                   {"hijriTitle", "تقویم قمری"},
                   {"fajrTitle", "فجر"},
                   {"sunriseTitle", "طلوع آفتاب"},
                   {"dohrTitle", "ظهر"},
                   {"asrTitle", "عصر"},
                   {"sunsetTitle", "غروب آفتاب"},
                   {"maghribTitle", "مغرب"},
                   {"ishaTitle", "عشا"}};
    for (const auto& t : kTitles) {
        const auto* label = details.findChild<QLabel*>(t.name);
        ASSERT_NE(label, nullptr) << t.name;
        EXPECT_EQ(label->text().toStdString(), t.caption);
        EXPECT_EQ(label->x(), 132) << t.name;
    }
    EXPECT_TRUE(details.eventsMemo->isReadOnly());
    EXPECT_EQ(details.holidayLbl->text().toStdString(), "تعطیل رسمی");
    EXPECT_TRUE(details.holidayLbl->isHidden());
}

TEST_F(DayDetails, ThreeDatesOfTheFirstOfFarvardin1388) {
    showDay({1388, 1, 1});
    EXPECT_EQ(details.jDateLbl->text().toStdString(), "۱ فروردین ۱۳۸۸");
    EXPECT_EQ(details.gDateLbl->text().toStdString(), "۲۱ مارس ۲۰۰۹");
    // Rabi al-Awwal 1430 began on 27 February 2009 in Iran, a day after the arithmetical one.
    EXPECT_EQ(details.hDateLbl->text().toStdString(), "۲۳ ربیع\u200Cالاول ۱۴۳۰");
    EXPECT_TRUE(details.hijriNoteLbl->text().isEmpty());
}

// A Hijri date that may still move, or that is not Iran's, says so under it.
TEST_F(DayDetails, NoteUnderAForecastOrArithmeticalHijriDate) {
    showDay({1405, 4, 4}); // 25 June 2026, Ashura by a forecast
    EXPECT_EQ(details.hDateLbl->text().toStdString(), "۱۰ محرم ۱۴۴۸");
    EXPECT_NE(details.hijriNoteLbl->text().indexOf("پیش‌بینی"), -1);
    setHijriCalendar({iranLunarTable(), HijriMode::arithmetic, 0});
    details.fillDay();
    EXPECT_EQ(details.hDateLbl->text().toStdString(), "۹ محرم ۱۴۴۸");
    EXPECT_NE(details.hijriNoteLbl->text().indexOf("حساب"), -1);
    setHijriCalendar({});
}

// 6 March 2009 in Tehran, standard time, the first method.
TEST_F(DayDetails, SevenTimesOfTheDay) {
    program.settings.latitude = 35.7;
    program.settings.longitude = 51.4;
    program.settings.timeZone = 3.5;
    program.settings.prayMethod = 0;
    applyPrayerSettings(program.settings);
    showDay(gregorianToJalali(2009, 3, 6));
    const QLabel* labels[] = {details.fajrLbl, details.sunriseLbl, details.dohrLbl,
                              details.asrLbl,  details.sunsetLbl,  details.maghribLbl,
                              details.ishaLbl};
    const char* expected[] = {"05:13", "06:28", "12:16", "15:33", "18:04", "18:20", "19:09"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(labels[i]->text().toStdString(), toPersianDigits(expected[i])) << i;
    // Then midnight (sunset 18:04 and the next fajr 05:12), the method, and the sky as
    // `daylune-cli sky` gives it for that day and place.
    EXPECT_EQ(details.midnightLbl->text().toStdString(), toPersianDigits("23:38"));
    EXPECT_EQ(details.methodLbl->text().toStdString(), "به روش جعفری (شیعه)");
    EXPECT_EQ(details.qiblaLbl->text().toStdString(), "۲۱۸٫۴ درجه از شمال");
    EXPECT_EQ(details.moonPhaseLbl->text().toStdString(), "کوژ افزاینده");
    EXPECT_EQ(details.moonLightLbl->text().toStdString(), "۷۲٫۷٪، ۹٫۳ روز");

    // A new place counts at the next showing, without a restart.
    program.settings.longitude = 59.6;
    showDay(gregorianToJalali(2009, 3, 6));
    EXPECT_NE(details.fajrLbl->text().toStdString(), toPersianDigits("05:13"));
}

// Where the sun does not rise or set, the rows of the times it cannot give say so instead of
// showing a midnight.
TEST_F(DayDetails, PolarDayAndNightAreSaid) {
    program.settings.longitude = 25;
    program.settings.timeZone = 2;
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
        program.settings.latitude = c.latitude;
        showDay(gregorianToJalali(c.gregorian.year, c.gregorian.month, c.gregorian.day));
        EXPECT_EQ(details.sunriseLbl->text().toStdString(), toPersianDigits(c.sunrise))
            << c.gregorian.month;
        EXPECT_EQ(details.sunsetLbl->text().toStdString(), toPersianDigits(c.sunset))
            << c.gregorian.month;
        EXPECT_EQ(details.fajrLbl->text().toStdString(), toPersianDigits(c.fajr))
            << c.gregorian.month;
        EXPECT_EQ(details.dohrLbl->text().toStdString(), toPersianDigits(c.dohr))
            << c.gregorian.month;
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
    program.settings.activePackages = "first.s3db|second.s3db|";

    showDay({1403, 1, 1});
    EXPECT_EQ(details.eventsMemo->toPlainText().toStdString(), "آغاز سال\nنوروز\nآغاز بهار");
    EXPECT_FALSE(details.holidayLbl->isHidden());

    showDay({1403, 1, 10});
    EXPECT_EQ(details.eventsMemo->toPlainText().toStdString(), "روز عادی");
    {
        // Persian, so against the right edge: the short line's ink in the right half.
        QWidget* page = details.eventsMemo->viewport();
        const QImage drawn = page->grab().toImage();
        details.eventsMemo->clear();
        const Ink ink(drawn, page->grab().toImage());
        ASSERT_FALSE(ink.box().isEmpty());
        EXPECT_GT(ink.box().left(), page->width() / 2);
        EXPECT_GE(ink.box().right(), page->width() - 12);
    }
    EXPECT_TRUE(details.holidayLbl->isHidden()) << "the mark of the day shown before";

    showDay({1403, 1, 12});
    EXPECT_TRUE(details.eventsMemo->toPlainText().isEmpty());
    EXPECT_TRUE(details.holidayLbl->isHidden()) << "an inactive package was read";
}

// A package that cannot be read is reported, once however often the details show; what the
// dialog showed for the day before does not stay under the new date.
TEST_F(DayDetails, BrokenPackageLeavesNoEventsOfAnotherDay) {
    writePackage("first.s3db", "INSERT INTO events (name, holiday, month, day) VALUES "
                               "('نوروز', 'y', 1, 1);");
    program.settings.activePackages = "first.s3db|broken.s3db|";
    showDay({1403, 1, 1});
    ASSERT_FALSE(details.eventsMemo->toPlainText().isEmpty());

    writeBytes(data.path() / "daylune" / "events" / "broken.s3db", "not a database");
    details.detailsDate = {1403, 1, 2};
    EXPECT_NO_THROW(details.fillDay());
    EXPECT_TRUE(details.eventsMemo->toPlainText().isEmpty());
    EXPECT_TRUE(details.holidayLbl->isHidden());

    // Shown again, as the program shows it: no second report of the same file.
    details.hide();
    EXPECT_NO_THROW(details.show());
    QStringList reports;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "errorReport" && w->isVisible()) {
            reports << static_cast<QMessageBox*>(w)->text();
            w->close();
        }
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].contains("broken.s3db")) << reports[0].toStdString();
}

namespace {

// Runs `act` on the modal window the next exec() opens, once it is up.
void onNextModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            onNextModal(act);
            return;
        }
        act(modal);
    });
}

std::vector<std::string> rowsOf(const QListWidget* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    return rows;
}

} // namespace

// An event added on 12 Mehr through the dialog shows on 12 Mehr of every year, apart from the
// packages' occasions; it can be changed and deleted, and a reminder is kept with it.
TEST_F(DayDetails, OwnEventsAddedChangedAndDeleted) {
    writePackage("first.s3db", "INSERT INTO events (name, holiday, month, day) VALUES "
                               "('روز نیروی انتظامی', 'n', 7, 13), ('مهر', 'n', 7, 12);");
    program.settings.activePackages = "first.s3db|";
    showDay({1405, 7, 12});
    EXPECT_EQ(details.ownList->count(), 0);
    EXPECT_FALSE(details.editBtn->isEnabled());

    onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<OwnEventDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Modal to the details alone: the tray stays usable.
        EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
        // The day shown, in the Jalali calendar, every year.
        EXPECT_EQ(dialog->dayEdt->value(), 12);
        EXPECT_EQ(dialog->monthCmb->currentText().toStdString(), "مهر");
        EXPECT_EQ(dialog->repeatCmb->currentIndex(), 1);
        dialog->titleEdt->setText("تولد مریم");
        dialog->remindChk->setChecked(true);
        dialog->remindTimeEdt->setText("9:00");
        dialog->daysBeforeEdt->setValue(1);
        dialog->okBtn->click();
    });
    details.addBtn->click();
    EXPECT_EQ(rowsOf(details.ownList), std::vector<std::string>{"تولد مریم — یادآوری ۰۹:۰۰"});
    EXPECT_EQ(program.ownEventsChanges, 1) << "the month view and the alarms were not told";
    EXPECT_EQ(details.eventsMemo->toPlainText().toStdString(), "مهر");
    for (const int year : {1406, 1430}) {
        showDay({static_cast<std::uint16_t>(year), 7, 12});
        EXPECT_EQ(details.ownList->count(), 1) << year;
    }
    showDay({1405, 7, 13});
    EXPECT_EQ(details.ownList->count(), 0);

    // Changed into a holiday once, in 1405.
    showDay({1405, 7, 12});
    onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<OwnEventDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->titleEdt->text().toStdString(), "تولد مریم");
        EXPECT_TRUE(dialog->remindChk->isChecked());
        dialog->repeatCmb->setCurrentIndex(0);
        dialog->holidayChk->setChecked(true);
        dialog->okBtn->click();
    });
    details.editBtn->click();
    EXPECT_FALSE(details.holidayLbl->isHidden());
    const std::vector<events::OwnEvent> kept = events::readOwnEvents(events::ownPackagePath());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].repeat, events::Repeat::once);
    EXPECT_EQ(kept[0].year, 1405);
    EXPECT_EQ(kept[0].remindMinute, 540);
    showDay({1406, 7, 12});
    EXPECT_EQ(details.ownList->count(), 0);

    // Deleting asks first; "انصراف" keeps it.
    showDay({1405, 7, 12});
    onNextModal([](QWidget* modal) {
        auto* ask = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(ask, nullptr);
        ask->button(QMessageBox::No)->click();
    });
    details.deleteBtn->click();
    EXPECT_EQ(details.ownList->count(), 1);
    onNextModal([](QWidget* modal) {
        auto* ask = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(ask, nullptr);
        ask->button(QMessageBox::Yes)->click();
    });
    details.deleteBtn->click();
    EXPECT_EQ(details.ownList->count(), 0);
    EXPECT_TRUE(details.holidayLbl->isHidden());
    EXPECT_TRUE(events::readOwnEvents(events::ownPackagePath()).empty());
}

// Bad input, and a package another program holds: said in red, the dialog keeps what was typed,
// and nothing is written.
TEST_F(DayDetails, TheEventDialogRefusesAndKeepsTheEdits) {
    const CalendarDay day = calendarDayOf(jalaliToGregorian(1405, 7, 12));
    OwnEventDialog& dialog = *details.ownEventDialog;
    const std::filesystem::path file = events::ownPackagePath();
    const struct {
        const char* what;
        std::function<void()> edit;
        std::string said;
    } kCases[] = {
        {"empty", [&] { dialog.titleEdt->setText("  "); }, "عنوان رویداد خالی است."},
        {"24:10",
         [&] {
             dialog.titleEdt->setText("x");
             dialog.remindChk->setChecked(true);
             dialog.remindTimeEdt->setText("24:10");
         },
         "ساعت یادآوری باید از ۰۰:۰۰ تا ۲۳:۵۹ و روزهای پیش از آن از ۰ تا ۷ باشد."},
        {"31 Mehr",
         [&] {
             dialog.titleEdt->setText("x");
             dialog.dayEdt->setValue(31);
         },
         "این تاریخ در تقویم انتخاب‌شده وجود ندارد."},
        {"30 Esfand 1404 once",
         [&] {
             dialog.titleEdt->setText("x");
             dialog.repeatCmb->setCurrentIndex(0);
             dialog.yearEdt->setValue(1404);
             dialog.monthCmb->setCurrentIndex(11);
             dialog.dayEdt->setValue(30);
         },
         "این تاریخ در تقویم انتخاب‌شده وجود ندارد."},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        dialog.startAdding(file, day);
        c.edit();
        dialog.okBtn->click();
        EXPECT_EQ(dialog.errorLbl->text().toStdString(), c.said);
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_FALSE(std::filesystem::exists(file));
    }

    // The Hijri calendar shows the same day in its numbers: 12 Mehr 1405 is 22 Rabi al-Thani
    // 1448 by Iran's table.
    dialog.startAdding(file, day);
    dialog.calendarCmb->setCurrentIndex(1);
    EXPECT_EQ(dialog.monthCmb->currentIndex() + 1, day.hijri.date.month);
    EXPECT_EQ(dialog.dayEdt->value(), day.hijri.date.day);

    dialog.startAdding(file, day);
    dialog.titleEdt->setText("قفل");
    events::addOwnEvent(file, dialog.event()); // the package is there
    {
        events::Database other(file, events::Database::Mode::CreateWrite);
        other.exec("BEGIN EXCLUSIVE");
        dialog.okBtn->click();
        EXPECT_NE(dialog.errorLbl->text().indexOf(QString::fromStdString(file.string())), -1)
            << dialog.errorLbl->text().toStdString();
        EXPECT_EQ(dialog.titleEdt->text().toStdString(), "قفل");
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(events::readOwnEvents(file).size(), 1u);
}

// "چاپ…" offers the shown day's months: its Jalali month and, for a day of Ramadan, Ramadan.
TEST_F(DayDetails, PrintOffersTheShownDaysMonths) {
    showDay(gregorianToJalali(2027, 2, 20));
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "printDialog");
        for (const char* name : {"monthTimetableChoice", "lunarTimetableChoice"})
            offered << dialog->findChild<QWidget*>(name)->property("text").toString();
        dialog->close();
    });
    details.printBtn->click();
    EXPECT_EQ(offered,
              (QStringList{"جدول اوقات شرعی اسفند ۱۴۰۵", "جدول اوقات شرعی ماه رمضان ۱۴۴۸"}));
}
