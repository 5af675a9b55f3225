// SPDX-License-Identifier: GPL-3.0-or-later
// The tray's ways to the month view, the day details, the options and the about window, with
// every window the program makes and wired as the program wires them.
#include "AboutDialog.h"
#include "Alarms.h"
#include "AudioPlayer.h"
#include "DayCell.h"
#include "DayDetailsDialog.h"
#include "JalaliLib.h"
#include "OptionsDialog.h"
#include "OwnEventDialog.h"
#include "OwnEvents.h"
#include "ProgramWindows.h"
#include "ShownText.h"
#include "TempDir.h"
#include "TrayPresence.h"
#include "WallClockTimer.h"

#include "monthview/MonthCells.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>

namespace {

bool runUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// The refusal message, when one is on screen.
QMessageBox* otherDayMessage() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "otherDayMessage" && w->isVisible())
            return static_cast<QMessageBox*>(w);
    return nullptr;
}

QString jalaliText(dateRec j) {
    return QString("%1 %2 %3")
        .arg(shownNumber(j.day))
        .arg(QString::fromUtf8(jalaliMonthName(j.month)))
        .arg(shownNumber(j.year));
}

class TrayCommands : public ::testing::Test {
protected:
    void TearDown() override { view.hide(); }
    // Opens the details with `open`, runs `inside` while they show and closes them.
    void whileDetailsShowing(const std::function<void()>& open,
                             const std::function<void()>& inside) {
        open();
        ASSERT_TRUE(details.isVisible());
        inside();
        details.accept();
    }
    bool isBold(int day) const {
        const DayCell* cell = shownCellOfDay(view, day);
        return cell && cell->JalFont().bold();
    }
    std::set<int> boldDays() const { return boldDaysOf(view); }

    ProgramWindows windows;
    MainWindow& window = windows.main.window;
    MonthView& view = windows.monthView();
    DayDetailsDialog& details = windows.details();
};

} // namespace

TEST_F(TrayCommands, ShowCalendarOpensTodaysMonth) {
    ASSERT_TRUE(window.tray->showMonthViewAction->isEnabled());
    const dateRec today = todayJalali();
    view.viewDate = {1400, 5, 3};
    window.tray->showMonthViewAction->trigger();
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.viewDate, today);
    EXPECT_EQ(view.yearLbl->text(), shownNumber(today.year));
    EXPECT_TRUE(isBold(today.day));
    EXPECT_EQ(view.opacity(), 150);
}

// Also while the view is on screen on another month: the grid shows the month viewDate names.
TEST_F(TrayCommands, ShowCalendarOnAnOpenViewShowsTodaysMonth) {
    view.viewDate = {1400, 5, 3};
    view.show();
    window.showTodaysMonth();
    EXPECT_EQ(view.yearLbl->text(), shownNumber(todayJalali().year));
}

TEST_F(TrayCommands, DoubleClickShowsTheMonthLastLeft) {
    window.showTodaysMonth();
    view.previousYearButton->click();
    view.hide();
    const dateRec left = view.viewDate;
    window.showMonthView();
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.viewDate, left);
    EXPECT_EQ(view.yearLbl->text(), shownNumber(left.year));
}

// Paged away from today and opened again from the tray: the double click shows the month last
// left with no day bold, the show-calendar command today's month with today, and only today,
// bold.
TEST_F(TrayCommands, OnlyTodayIsBoldAfterPaging) {
    const dateRec today = todayJalali();
    window.showTodaysMonth();
    for (QToolButton* page : {view.nextMonthButton, view.previousYearButton}) {
        page->click();
        view.hide();
        window.showMonthView();
        EXPECT_TRUE(boldDays().empty()) << page->objectName().toStdString();
        view.hide();
    }
    window.showTodaysMonth();
    EXPECT_EQ(boldDays(), std::set<int>{today.day});
}

// Escape hides the month view at once; another key leaves it.
TEST_F(TrayCommands, EscapeHidesTheMonthView) {
    window.showTodaysMonth();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(&view, &other);
    EXPECT_TRUE(view.isVisible());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &escape);
    EXPECT_FALSE(view.isVisible());
    window.showTodaysMonth();
    EXPECT_TRUE(view.isVisible());
}

TEST_F(TrayCommands, LosingTheFocusHidesTheMonthView) {
    window.programLostFocus();
    EXPECT_FALSE(view.hideFade->isActive()) << "a hidden view faded";
    window.showTodaysMonth();
    window.programLostFocus();
    ASSERT_TRUE(runUntil([&] { return !view.isVisible(); }));
    EXPECT_LE(view.opacity(), 50);
}

// Today's details open without blocking the tray, the balloon or the month view; asking again
// while they show is refused and changes nothing.
TEST_F(TrayCommands, TodaysDetailsAndTheRefusalWhileTheyShow) {
    ASSERT_TRUE(window.tray->todaysTimesAction->isEnabled());
    const dateRec today = todayJalali();
    whileDetailsShowing([&] { window.tray->todaysTimesAction->trigger(); },
                        [&] {
                            EXPECT_FALSE(details.isModal());
                            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                            EXPECT_EQ(details.jDateLbl->text(), jalaliText(today));
                            // The month view opens beside them.
                            window.showTodaysMonth();
                            EXPECT_TRUE(view.isVisible());
                            window.showTodaysDetails();
                            QMessageBox* refusal = otherDayMessage();
                            ASSERT_NE(refusal, nullptr);
                            EXPECT_EQ(refusal->text().toStdString(),
                                      "شما در حال مشاهدهٔ جزئیات تاریخ دیگری هستید.\nلطفاً ابتدا "
                                      "آن پنجره را ببندید.");
                            refusal->close();
                            EXPECT_EQ(details.jDateLbl->text(), jalaliText(today));
                            // The month view's command is refused the same way.
                            view.detailsDate = {1400, 1, 1};
                            view.detailsClick();
                            ASSERT_NE(otherDayMessage(), nullptr);
                            otherDayMessage()->close();
                            EXPECT_EQ(details.detailsDate, today);
                        });
    EXPECT_FALSE(details.isVisible());
    // Once closed they open again.
    whileDetailsShowing([&] { window.tray->todaysTimesAction->trigger(); }, [] {});
}

// The day menu's command opens the details of the day clicked.
TEST_F(TrayCommands, DayMenuOpensTheClickedDay) {
    view.viewDate = {1403, 7, 1};
    view.show();
    view.cell(2, 7)->click(); // Mehr 1403 begins on a Sunday: day 13 on row 2, Friday
    ASSERT_EQ(view.detailsDate, (dateRec{1403, 7, 13}));
    view.dayMenu->hide();
    whileDetailsShowing([&] { view.detailsAction->trigger(); },
                        [&] { EXPECT_EQ(details.jDateLbl->text().toStdString(), "۱۳ مهر ۱۴۰۳"); });
}

// Today's details left open over midnight move on to the new day with the tray.
TEST_F(TrayCommands, TodaysDetailsFollowTheClock) {
    whileDetailsShowing([&] { window.showTodaysDetails(); },
                        [&] {
                            details.detailsDate = {1400, 1, 1}; // as if opened on an earlier day
                            emit window.alarms->alarmTimer->clockChanged();
                            EXPECT_EQ(details.jDateLbl->text(), jalaliText(todayJalali()));
                        });
    // Closed, they follow no more.
    details.detailsDate = {1400, 1, 1};
    emit window.alarms->alarmTimer->clockChanged();
    EXPECT_EQ(details.detailsDate, (dateRec{1400, 1, 1}));
}

// Made at their first use, not at start, and the same window at every use after it.
TEST_F(TrayCommands, TrayOpensTheOptionsAndTheAboutWindow) {
    EXPECT_EQ(theOptions, nullptr) << "the options were made at start";
    EXPECT_EQ(theAbout, nullptr) << "the about window was made at start";
    ASSERT_TRUE(window.tray->optionsAction->isEnabled());
    ASSERT_TRUE(window.tray->aboutAction->isEnabled());
    window.tray->optionsAction->trigger();
    ASSERT_NE(theOptions, nullptr);
    EXPECT_TRUE(theOptions->isVisible());
    EXPECT_FALSE(theOptions->isModal());
    window.tray->aboutAction->trigger();
    ASSERT_NE(theAbout, nullptr);
    EXPECT_TRUE(theAbout->isVisible());

    const OptionsDialog* const options = theOptions;
    theOptions->hide();
    window.tray->optionsAction->trigger();
    EXPECT_EQ(theOptions, options);
}

// Losing the focus to another program hides the about window; with nothing shown it changes
// nothing.
TEST_F(TrayCommands, AboutWindowHidesWhenTheProgramLosesTheFocus) {
    window.programLostFocus();
    window.tray->aboutAction->trigger();
    window.programLostFocus();
    EXPECT_FALSE(theAbout->isVisible());
    window.tray->aboutAction->trigger();
    ASSERT_TRUE(theAbout->isVisible());
    window.tray->optionsAction->trigger();
    window.programLostFocus();
    EXPECT_FALSE(theAbout->isVisible());
    EXPECT_TRUE(theOptions->isVisible()) << "only the about window goes";
}

// The month view and the day details are not made at start but when the user first reaches for
// the tray (a click shows the balloon, a double click is a click first, the menu opens); a
// command that comes before any of that, as from a host that never says its menu opens, makes
// what it shows itself.
TEST(TrayWindowsOnFirstUse, MadeWhenTheTrayIsFirstReachedFor) {
    const struct {
        const char* what;
        std::function<void(MainWindow&)> reach;
        const char* shown; // the window on screen after it, if any
    } kCases[] = {
        {"a click on the icon",
         [](MainWindow& w) { emit w.tray->trayIcon->activated(QSystemTrayIcon::Trigger); },
         nullptr},
        {"the menu opening", [](MainWindow& w) { emit w.tray->trayMenu->aboutToShow(); }, nullptr},
        {"show calendar, nothing made before",
         [](MainWindow& w) { w.tray->showMonthViewAction->trigger(); }, "monthView"},
        {"today's details, nothing made before",
         [](MainWindow& w) { w.tray->todaysTimesAction->trigger(); }, "dayDetails"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ProgramWindows windows;
        EXPECT_EQ(theMonthView, nullptr);
        EXPECT_EQ(theDayDetails, nullptr);
        EXPECT_EQ(theToast, nullptr);
        c.reach(windows.main.window);
        if (c.shown) {
            QWidget* shown = c.shown == std::string_view("monthView")
                                 ? static_cast<QWidget*>(theMonthView)
                                 : static_cast<QWidget*>(theDayDetails);
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisible());
            shown->hide();
            continue;
        }
        EXPECT_TRUE(runUntil([] { return theMonthView && theDayDetails; }));
        EXPECT_EQ(theMonthView, &windows.monthView());
        EXPECT_EQ(theDayDetails, &windows.details());
        EXPECT_FALSE(theMonthView->isVisible());
        EXPECT_FALSE(theDayDetails->isVisible());
        // Made once: the next time finds them.
        windows.main.window.showTodaysMonth();
        EXPECT_EQ(theMonthView, &windows.monthView());
        theMonthView->hide();
    }
}

namespace {

// The digits in a text: whether it holds ASCII ones and whether Persian ones.
struct DigitKinds {
    bool ascii = false, persian = false;
};
DigitKinds digitKinds(const QString& text) {
    DigitKinds kinds;
    for (const QChar c : text) {
        kinds.ascii = kinds.ascii || (c >= '0' && c <= '9');
        kinds.persian = kinds.persian || (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9);
    }
    return kinds;
}

// What a control shows, by its kind.
QString shownText(const QObject* control) {
    if (const auto* cell = qobject_cast<const DayCell*>(control))
        return cell->JalDay() + ' ' + cell->GregDay() + ' ' + cell->HijDay() + ' ' +
               cell->toolTip();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control)) return spin->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text() + ' ' + edit->placeholderText();
    return {};
}

} // namespace

// One digit rule over the windows: with the default every number they show is in Persian
// digits, and with "ارقام لاتین" chosen every one is in Latin digits, whichever calendar,
// control or window shows it.
TEST_F(TrayCommands, EveryWindowShowsItsNumbersInTheChosenDigits) {
    const struct {
        const char* window;
        const char* control;
    } kControls[] = {
        {"splash", "versionLbl"},
        {"monthView", "yearLbl"},
        {"monthView", "dayCell22"},
        {"monthView", "dayCell33"},
        {"monthView", "dayCell47"},
        {"dayDetails", "jDateLbl"},
        {"dayDetails", "gDateLbl"},
        {"dayDetails", "hDateLbl"},
        {"dayDetails", "fajrLbl"},
        {"dayDetails", "ishaLbl"},
        {"options", "latEdt"},
        {"options", "lngEdt"},
        {"options", "tzEdt"},
        {"options", "timeZoneNoteLbl"},
        {"options", "reminderLbl"},
        {"options", "reminderSpn"},
        {"options", "offsetSpn0"},
        {"options", "hijriCorrectionSpn"},
        {"ownEventDialog", "dayEdt"},
        {"ownEventDialog", "yearEdt"},
        {"ownEventDialog", "remindTimeEdt"},
        {"ownEventDialog", "daysBeforeLbl"},
    };
    for (const bool latin : {false, true}) {
        SCOPED_TRACE(latin ? "Latin digits" : "Persian digits");
        writeBytes(window.settingsFile,
                   latin ? "[PROGRAM]\nlatin digits=1\n" : "[PROGRAM]\nlatin digits=0\n");
        window.loadSettings();
        window.showTodaysMonth();
        window.showOptions();
        whileDetailsShowing([&] { window.showTodaysDetails(); },
                            [&] {
                                details.ownEventDialog->startAdding(
                                    events::ownPackagePath(), calendarDayOf(todayGregorian()));
                                for (const auto& c : kControls) {
                                    const QWidget* top = nullptr;
                                    for (QWidget* w : QApplication::allWidgets())
                                        if (w->objectName() == c.window) top = w;
                                    ASSERT_NE(top, nullptr) << c.window;
                                    const auto* control = top->findChild<QObject*>(c.control);
                                    if (std::string_view(c.control) == "versionLbl" && !control)
                                        continue; // the splash is gone for good
                                    ASSERT_NE(control, nullptr) << c.window << " " << c.control;
                                    const QString text = shownText(control);
                                    const DigitKinds kinds = digitKinds(text);
                                    EXPECT_TRUE(kinds.ascii || kinds.persian)
                                        << c.control << " shows no number: " << text.toStdString();
                                    EXPECT_FALSE(latin ? kinds.persian : kinds.ascii)
                                        << c.control << ": " << text.toStdString();
                                }
                                for (const QString& text :
                                     {window.todayBalloon(), window.tray->trayIcon->toolTip()}) {
                                    const DigitKinds kinds = digitKinds(text);
                                    EXPECT_FALSE(latin ? kinds.persian : kinds.ascii)
                                        << text.toStdString();
                                }
                            });
        theOptions->hide();
    }
}
