// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the month view, the day details dialog and the dialog of an event of the user's own
// offscreen and saves them as PNG pictures in the folder given as the only argument:
// month-view.png, date-details.png and own-event.png. The days are fixed (Farvardin 1405, its
// first day in detail, where Nowruz and Eid al-Fitr meet) and so are the user's events, so that
// the pictures change only with the look.
#include "DayDetailsDialog.h"
#include "EventsDB.h"
#include "Faces.h"
#include "HijriCalendar.h"
#include "MainWindow.h"
#include "MonthView.h"
#include "OwnEventDialog.h"
#include "OwnEvents.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// As the window appears on the desktop: what its shape cuts away is transparent.
QImage windowPicture(QWidget& window) {
    QImage picture = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QRegion shape = window.mask();
    if (shape.isEmpty()) return picture;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!shape.contains(QPoint(x, y))) picture.setPixel(x, y, qRgba(0, 0, 0, 0));
    return picture;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: daylune_screenshots FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    usePersianFaces();

    // A settings file of no one's, and events of no one's: the pictures do not change with what
    // a developer saved.
    const QTemporaryDir noSettings;
    qputenv("XDG_DATA_HOME", noSettings.filePath("data").toLocal8Bit());
    const std::filesystem::path own = events::ownPackagePath();
    events::OwnEvent trip;
    trip.title = "سفر به شیراز";
    trip.repeat = events::Repeat::once;
    trip.year = 1405;
    trip.month = 1;
    trip.day = 1;
    trip.remindMinute = 8 * 60;
    trip.daysBefore = 1;
    events::addOwnEvent(own, trip);
    events::OwnEvent birthday;
    birthday.title = "تولد مریم";
    birthday.month = 1;
    birthday.day = 12;
    events::addOwnEvent(own, birthday);
    MainWindow mainWindow(noSettings.filePath("daylune.ini").toStdString());
    theMainWindow = &mainWindow;
    MonthView monthView;
    theMonthView = &monthView;
    DayDetailsDialog details(mainWindow.settings);
    theDayDetails = &details;

    mainWindow.settings.latitude = 35.7;
    mainWindow.settings.longitude = 51.4;
    mainWindow.settings.timeZone = 3.5;
    mainWindow.settings.activePackages =
        "international.s3db|iran-gregorian.s3db|iran-hijri.s3db|iran-jalali.s3db|";
    setHijriCalendar({});
    monthView.eventsOfDays = [&](const std::vector<CalendarDay>& days) {
        return events::daysEvents(days, mainWindow.settings.activePackages,
                                  events::packageFolders());
    };

    const QDir folder(QString::fromLocal8Bit(argv[1]));
    monthView.viewDate = {1405, 1, 1};
    monthView.show();
    QApplication::processEvents();
    const bool monthSaved = windowPicture(monthView).save(folder.filePath("month-view.png"));
    monthView.hide();

    details.detailsDate = {1405, 1, 1};
    details.show();
    QApplication::processEvents();
    const bool detailsSaved = windowPicture(details).save(folder.filePath("date-details.png"));
    details.ownEventDialog->startChanging(own, events::readOwnEvents(own).front(),
                                          calendarDayOf({2026, 3, 21}));
    details.ownEventDialog->show();
    QApplication::processEvents();
    const bool eventSaved =
        windowPicture(*details.ownEventDialog).save(folder.filePath("own-event.png"));
    details.ownEventDialog->hide();
    details.hide();

    theDayDetails = nullptr;
    theMonthView = nullptr;
    theMainWindow = nullptr;
    if (monthSaved && detailsSaved && eventSaved) return 0;
    std::fprintf(stderr, "daylune_screenshots: cannot write into %s\n", argv[1]);
    return 1;
}
