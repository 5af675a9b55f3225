// SPDX-License-Identifier: GPL-3.0-or-later
// The tray program's printing: the pages of each choice for a day's month, the print part
// drawing them inside the program's own Qt application, and the dialog that offers them.
#include "PrintDialog.h"

#include "HijriCalendar.h"
#include "PrayTimeLib.h"
#include "TempDir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A day of Ramadan 1448 by Iran's table: 13 Ramadan, 2 Esfand 1405.
constexpr dateRec kRamadanDay{2027, 2, 20};

class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        setHijriCalendar({});
        applyPrayerSettings(settings);
    }
    Settings settings;
};

TEST_F(Printing, EachChoiceIsTheDaysMonth) {
    const struct {
        print::PrintWhat what;
        const char* title;
        const char* file;
        std::size_t days;
    } kChoices[] = {
        {print::PrintWhat::monthCalendar, "اسفند ۱۴۰۵", "calendar-1405-12.pdf", 29},
        {print::PrintWhat::monthTimetable, "اوقات شرعی اسفند ۱۴۰۵", "timetable-1405-12.pdf", 29},
        {print::PrintWhat::lunarMonthTimetable, "اوقات شرعی ماه رمضان ۱۴۴۸",
         "timetable-hijri-1448-09.pdf", 30},
    };
    for (const auto& c : kChoices) {
        const std::optional<print::Job> job = print::jobFor(settings, kRamadanDay, c.what);
        ASSERT_TRUE(job);
        EXPECT_EQ(job->title, c.title);
        EXPECT_EQ(print::proposedFileName(kRamadanDay, c.what), c.file);
        if (const auto* t = std::get_if<timetable::TimetablePage>(&job->page))
            EXPECT_EQ(t->rows.size(), c.days);
        else if (const auto* m = std::get_if<timetable::CalendarPage>(&job->page))
            EXPECT_EQ(m->cells.size(), c.days);
        else
            ADD_FAILURE() << "a year for " << c.title;
    }
}

TEST_F(Printing, PartDrawsInsideTheProgramsApplication) {
    const TempDir dir;
    std::optional<print::Job> job =
        print::jobFor(settings, kRamadanDay, print::PrintWhat::lunarMonthTimetable);
    ASSERT_TRUE(job);
    job->pdfFile = dir.path() / "ramadan.pdf";
    job->pageSize = print::PageSize::letter;
    const print::Outcome outcome = print::printPages(*job);
    EXPECT_EQ(outcome.status, print::Outcome::done) << outcome.message;
    QFile pdf(QString::fromStdString(job->pdfFile.string()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    // The part used the program's application, and left it to the program.
    EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);

    // A folder that cannot be written is a failure with its reason, not a crash.
    job->pdfFile = dir.path() / "no" / "such" / "folder" / "x.pdf";
    EXPECT_EQ(print::printPages(*job).status, print::Outcome::failed);
    // Nor is a part that is not there.
    const print::Outcome missing = print::printPages(*job, dir.path() / "libnone.so");
    EXPECT_EQ(missing.status, print::Outcome::failed);
    EXPECT_EQ(missing.message.rfind(std::string(print::kPrintModuleMessage), 0), 0u);
}

TEST_F(Printing, DialogOffersTheDaysMonths) {
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), "printDialog");
        for (const char* name :
             {"monthCalendarChoice", "monthTimetableChoice", "lunarTimetableChoice"})
            offered << dialog->findChild<QRadioButton*>(name)->text();
        // The dialog as the user sees it, for a person to look at.
        QDir().mkpath(DAYLUNE_TEST_ARTIFACTS);
        dialog->grab().save(QDir(DAYLUNE_TEST_ARTIFACTS).filePath("print-dialog.png"));
        dialog->reject();
    });
    print::showPrintDialog(nullptr, settings, kRamadanDay);
    EXPECT_EQ(offered, (QStringList{"تقویم ماه اسفند ۱۴۰۵", "جدول اوقات شرعی اسفند ۱۴۰۵",
                                    "جدول اوقات شرعی ماه رمضان ۱۴۴۸"}));
}

} // namespace
