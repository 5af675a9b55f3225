// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintDialog.h"

#include "EventsDB.h"
#include "HijriLib.h"
#include "ShownText.h"
#include "Timetable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <cstdio>

namespace print {

namespace {

timetable::Place placeOf(const Settings& s) {
    return {s.placeName, s.latitude, s.longitude, s.timeZone, s.prayMethod, s.asrMethod};
}

timetable::EventsOfDays eventsOf(const Settings& s) {
    return [packages = s.activePackages](const std::vector<CalendarDay>& days) {
        return events::daysEvents(days, packages, events::packageFolders());
    };
}

std::string twoDigits(unsigned n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u", n % 100);
    return text;
}

QString monthTitle(dateRec jalali) {
    return shown(std::string(jalaliMonthName(jalali.month)) + ' ' + std::to_string(jalali.year));
}

QString lunarTitle(dateRec hijri) {
    return shown(std::string(hijriMonthName(hijri.month)) + ' ' + std::to_string(hijri.year));
}

} // namespace

std::optional<Job> jobFor(const Settings& settings, dateRec gregorianDay, PrintWhat what) {
    const CalendarDay day = calendarDayOf(gregorianDay);
    Job job;
    switch (what) {
    case PrintWhat::monthCalendar: {
        timetable::CalendarPage page = timetable::calendarPage(
            timetable::monthGrid(day.jalali.year, day.jalali.month, eventsOf(settings)),
            settings.digits);
        job.title = page.title;
        job.page = std::move(page);
        break;
    }
    case PrintWhat::monthTimetable: {
        timetable::TimetablePage page = timetable::timetablePage(
            timetable::jalaliTimetable(day.jalali.year, day.jalali.month, placeOf(settings),
                                       eventsOf(settings)),
            settings.digits);
        job.title = page.title;
        job.page = std::move(page);
        break;
    }
    case PrintWhat::lunarMonthTimetable: {
        const std::optional<timetable::MonthTimetable> table = timetable::hijriTimetable(
            day.hijri.date.year, day.hijri.date.month, placeOf(settings), eventsOf(settings));
        if (!table) return std::nullopt;
        timetable::TimetablePage page = timetable::timetablePage(*table, settings.digits);
        job.title = page.title;
        job.page = std::move(page);
        break;
    }
    }
    return job;
}

std::string proposedFileName(dateRec gregorianDay, PrintWhat what) {
    const CalendarDay day = calendarDayOf(gregorianDay);
    switch (what) {
    case PrintWhat::monthCalendar:
        return "calendar-" + std::to_string(day.jalali.year) + '-' + twoDigits(day.jalali.month) +
               ".pdf";
    case PrintWhat::monthTimetable:
        return "timetable-" + std::to_string(day.jalali.year) + '-' + twoDigits(day.jalali.month) +
               ".pdf";
    case PrintWhat::lunarMonthTimetable:
        return "timetable-hijri-" + std::to_string(day.hijri.date.year) + '-' +
               twoDigits(day.hijri.date.month) + ".pdf";
    }
    return {};
}

void showPrintDialog(QWidget* parent, const Settings& settings, dateRec gregorianDay) {
    const CalendarDay day = calendarDayOf(gregorianDay);
    QDialog dialog(parent);
    dialog.setObjectName("printDialog");
    dialog.setWindowTitle("چاپ");
    dialog.setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(&dialog);

    const struct {
        PrintWhat what;
        QString text;
        const char* name;
    } kChoices[] = {
        {PrintWhat::monthCalendar, "تقویم ماه " + monthTitle(day.jalali), "monthCalendarChoice"},
        {PrintWhat::monthTimetable, "جدول اوقات شرعی " + monthTitle(day.jalali),
         "monthTimetableChoice"},
        {PrintWhat::lunarMonthTimetable, "جدول اوقات شرعی ماه " + lunarTitle(day.hijri.date),
         "lunarTimetableChoice"},
    };
    auto* choices = new QButtonGroup(&dialog);
    for (const auto& choice : kChoices) {
        auto* button = new QRadioButton(choice.text, &dialog);
        button->setObjectName(choice.name);
        choices->addButton(button, static_cast<int>(choice.what));
        layout->addWidget(button);
    }
    choices->button(static_cast<int>(PrintWhat::monthCalendar))->setChecked(true);

    auto* form = new QFormLayout;
    auto* paper = new QComboBox(&dialog);
    paper->setObjectName("paperCombo");
    paper->addItem("A4", static_cast<int>(PageSize::a4));
    paper->addItem("Letter", static_cast<int>(PageSize::letter));
    form->addRow("کاغذ:", paper);
    layout->addLayout(form);

    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* printButton = buttons->addButton("چاپ…", QDialogButtonBox::AcceptRole);
    printButton->setObjectName("printButton");
    QPushButton* pdfButton = buttons->addButton("ذخیره در پرونده…", QDialogButtonBox::ActionRole);
    pdfButton->setObjectName("pdfButton");
    buttons->addButton("انصراف", QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    const auto run = [&](bool toPdf) {
        const auto what = static_cast<PrintWhat>(choices->checkedId());
        std::optional<Job> job = jobFor(settings, gregorianDay, what);
        if (!job) {
            QMessageBox::warning(
                &dialog, "چاپ",
                "این ماه قمری بیرون از تاریخ‌های برنامه است.");
            return;
        }
        job->pageSize = static_cast<PageSize>(paper->currentData().toInt());
        if (toPdf) {
            const QString folder =
                QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            const QString file = QFileDialog::getSaveFileName(
                &dialog, "ذخیره در PDF",
                QDir(folder).filePath(QString::fromStdString(proposedFileName(gregorianDay, what))),
                "PDF (*.pdf)");
            if (file.isEmpty()) return;
            job->pdfFile = file.toStdU16String();
        } else {
            job->dialogParent = &dialog;
        }
        const Outcome outcome = printPages(*job);
        if (outcome.status == Outcome::cancelled) return;
        if (outcome.status == Outcome::failed) {
            QMessageBox::warning(&dialog, "چاپ", QString::fromStdString(outcome.message));
            return;
        }
        dialog.accept();
    };
    QObject::connect(printButton, &QPushButton::clicked, &dialog, [&] { run(false); });
    QObject::connect(pdfButton, &QPushButton::clicked, &dialog, [&] { run(true); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.exec();
}

} // namespace print
