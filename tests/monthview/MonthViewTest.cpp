// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonthView.h"

#include "DayCell.h"
#include "Faces.h"
#include "HijriCalendar.h"
#include "Ink.h"
#include "JalaliLib.h"
#include "MonthCells.h"
#include "ProgramPaths.h"
#include "ShownText.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Runs the event loop until `done` holds (or five seconds pass), checking `each` on the way.
bool runUntil(
    const std::function<bool()>& done, const std::function<void()>& each = [] {}) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        each();
    }
    return done();
}

// The Jalali day in each cell, 0 where the cell is hidden: [row - 1][column - 1].
using Grid = std::array<std::array<int, 7>, 6>;

class MonthViewTest : public ::testing::Test {
protected:
    void SetUp() override { theMonthView = &view; }
    void TearDown() override {
        view.dayMenu->hide();
        view.hide();
        theMonthView = nullptr;
    }

    Grid shownDays() const {
        Grid grid{};
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 7; ++c)
                grid[r - 1][c - 1] = view.cell(r, c)->isHidden() ? 0 : view.cell(r, c)->tag;
        return grid;
    }
    std::set<int> boldDays() const { return boldDaysOf(view); }
    DayCell* cellOfDay(int day) const { return shownCellOfDay(view, day); }
    static void send(QWidget* widget, QEvent::Type type) {
        if (type == QEvent::Enter) {
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QCoreApplication::sendEvent(widget, &enter);
        } else {
            QEvent event(type);
            QCoreApplication::sendEvent(widget, &event);
        }
    }

    MonthView view;
};

// clang-format off
constexpr struct {
    dateRec month;
    int firstColumn; // Saturday 1 .. Friday 7
    int length;
} kMonths[] = {
    {{1403, 1, 1},  5, 31}, // Farvardin 1403 begins on a Wednesday
    {{1404, 1, 1},  7, 31}, // Farvardin 1404 on a Friday
    {{1403, 12, 1}, 5, 30}, // Esfand of the leap year 1403
    {{1402, 12, 1}, 4, 29}, // Esfand 1402
    {{1403, 7, 1},  2, 30}, // Mehr 1403 on a Sunday
};
// clang-format on

} // namespace

TEST_F(MonthViewTest, WindowAndControls) {
    EXPECT_EQ(view.size(), QSize(229, 280));
    EXPECT_EQ(view.objectName(), "monthView");
    // The initials, each with its whole name for a hint, Saturday first (at the right).
    const char* weekdays[] = {
        "شنبه", "یکشنبه", "دوشنبه", "سه‌شنبه", "چهارشنبه", "پنج‌شنبه", "جمعه"};
    const char* initials[] = {"ش", "ی", "د", "س", "چ", "پ", "ج"};
    for (int i = 0; i < 7; ++i) {
        const auto* label = view.findChild<QLabel*>(QString("weekday%1").arg(i + 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), initials[i]);
        EXPECT_EQ(label->toolTip().toStdString(), weekdays[i]);
    }
    EXPECT_EQ(view.findChild<QLabel*>("weekday1")->geometry(), QRect(194, 65, 33, 22));
    EXPECT_EQ(view.findChild<QLabel*>("weekday7")->geometry(), QRect(2, 65, 33, 22));
    EXPECT_EQ(view.findChild<QToolButton*>("previousYearButton")->geometry(),
              QRect(162, 4, 23, 22));
    EXPECT_EQ(view.findChild<QToolButton*>("nextMonthButton")->geometry(), QRect(44, 27, 23, 22));
    EXPECT_EQ(view.findChild<QWidget*>("daysPanel")->geometry(), QRect(0, 86, 229, 194));
    // Saturday is the rightmost column; neighbours overlap by one pixel.
    EXPECT_EQ(view.findChild<DayCell*>("dayCell11")->geometry(), QRect(194, 0, 33, 33));
    EXPECT_EQ(view.findChild<DayCell*>("dayCell67")->geometry(), QRect(2, 160, 33, 33));
    EXPECT_EQ(view.findChild<QAction*>("detailsAction")->text().toStdString(), "جزئیات این روز");
    EXPECT_EQ(view.monthLbl->font().family(), calligraphyFont(15).family());
}

// Each day in its weekday's column, and nothing else shown: no day of a neighbouring month
// and nothing left over from the month filled before.
TEST_F(MonthViewTest, DaysStandInTheirWeekdays) {
    for (const auto& m : kMonths) {
        SCOPED_TRACE(testing::Message() << m.month.year << "/" << m.month.month);
        view.fillMonth(m.month, false);
        EXPECT_EQ(jalaliMonthFirstWeekday(m.month.year, m.month.month), m.firstColumn);
        Grid expected{};
        for (int r = 1; r <= 6; ++r) {
            for (int c = 1; c <= 7; ++c) {
                const int day = 7 * (r - 1) + c - m.firstColumn + 1;
                if (day >= 1 && day <= m.length) expected[r - 1][c - 1] = day;
            }
        }
        EXPECT_EQ(shownDays(), expected);
        for (int day = 1; day <= m.length; ++day) {
            const DayCell* cell = cellOfDay(day);
            ASSERT_NE(cell, nullptr);
            const auto d = static_cast<std::uint16_t>(day);
            const dateRec g = jalaliToGregorian(m.month.year, m.month.month, d);
            EXPECT_EQ(cell->JalDay(), shownNumber(day));
            EXPECT_EQ(cell->GregDay(), shownNumber(g.day));
            EXPECT_EQ(cell->HijDay(), shownNumber(hijriDayOf(g).date.day));
        }
    }
    EXPECT_TRUE(boldDays().empty());
}

TEST_F(MonthViewTest, FarvardinOf1403And1404) {
    view.fillMonth({1403, 1, 1}, false);
    EXPECT_EQ(shownDays()[4][6], 31);
    EXPECT_EQ(shownDays()[5], (std::array<int, 7>{}));
    view.fillMonth({1404, 1, 1}, false);
    EXPECT_EQ(shownDays()[0], (std::array<int, 7>{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(shownDays()[5], (std::array<int, 7>{30, 31, 0, 0, 0, 0, 0}));
}

TEST_F(MonthViewTest, FirstOfFarvardin1403) {
    view.fillMonth({1403, 1, 1}, false);
    EXPECT_EQ(view.monthLbl->text().toStdString(), "فروردین");
    EXPECT_EQ(view.yearLbl->text(), "۱۴۰۳");
    const DayCell* first = view.cell(1, 5);
    EXPECT_EQ(first->tag, 1);
    EXPECT_EQ(first->JalDay(), "۱");
    EXPECT_EQ(first->GregDay(), "۲۰");
    EXPECT_EQ(first->HijDay(), "۹"); // Ramadan 1445 began a day late in Iran
    EXPECT_EQ(first->toolTip().toStdString(), "۱ فروردین ۱۴۰۳\r۹ رمضان ۱۴۴۵\r۲۰ مارس ۲۰۲۴");
    // With Latin digits chosen, every number of the view is in them.
    setShownDigits(Digits::latin);
    view.fillMonth({1403, 1, 1}, false);
    setShownDigits(Digits::persian);
    EXPECT_EQ(view.yearLbl->text(), "1403");
    EXPECT_EQ(first->JalDay(), "1");
    EXPECT_EQ(first->GregDay(), "20");
    EXPECT_EQ(first->HijDay(), "9");
    EXPECT_EQ(first->toolTip().toStdString(), "1 فروردین 1403\r9 رمضان 1445\r20 مارس 2024");
}

// Fridays and holidays in red, as printed calendars have them, and a day's events in its hint:
// Farvardin 1405 with Iran's packages, where Nowruz and Eid al-Fitr 1447 share the first day.
TEST_F(MonthViewTest, HolidaysAndFridaysInRedAndEventsInTheHint) {
    const std::vector<std::filesystem::path> folders = {platform::programDataDir() / "DB" /
                                                        "events"};
    int reads = 0;
    view.eventsOfDays = [&](const std::vector<CalendarDay>& days) {
        ++reads;
        return events::daysEvents(days, "iran-jalali.s3db|iran-hijri.s3db|", folders);
    };
    setHijriCalendar({});
    view.fillMonth({1405, 1, 1}, false);
    EXPECT_EQ(reads, 1); // the month is read once, not once per day
    const auto isRed = [](const DayCell* cell) {
        return cell->JalColor() == MonthView::kHolidayColor;
    };
    for (int day = 1; day <= 31; ++day) {
        const DayCell* cell = cellOfDay(day);
        ASSERT_NE(cell, nullptr);
        // Farvardin 1405 begins on a Saturday: Fridays are the 7th, 14th, 21st and 28th;
        // the 6th, 20th and 27th are Thursdays and not red.
        const bool friday = day % 7 == 0;
        const bool holiday = day <= 4 || day == 12 || day == 13 || day == 25; // 25 Shawwal
        EXPECT_EQ(isRed(cell), friday || holiday) << day;
    }

    // The red is drawn: the first day's number has red ink, the fifth's none.
    const auto redInk = [](DayCell* cell) {
        const QImage image = cell->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    EXPECT_GT(redInk(cellOfDay(1)), 3);
    EXPECT_EQ(redInk(cellOfDay(5)), 0);

    const std::string hint = cellOfDay(1)->toolTip().toStdString();
    EXPECT_NE(hint.find("۱ فروردین ۱۴۰۵\r۱ شوال ۱۴۴۷\r"), std::string::npos) << hint;
    EXPECT_NE(hint.find("\rعید سعید فطر\rآغاز نوروز"), std::string::npos) << hint;
    EXPECT_EQ(cellOfDay(5)->toolTip().count('\r'), 2); // the three dates only
    // 2 Farvardin: the second day of Eid al-Fitr, then the three Jalali occasions of the day.
    EXPECT_EQ(cellOfDay(2)->toolTip().count('\r'), 2 + 4) << cellOfDay(2)->toolTip().toStdString();

    // Ordibehesht 1405 has no holiday: only its Fridays are red.
    view.fillMonth({1405, 2, 1}, false);
    const int first = jalaliMonthFirstWeekday(1405, 2);
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(isRed(cellOfDay(day)), (first + day - 1) % 7 == 0) << day;
    view.eventsOfDays = nullptr;
}

TEST_F(MonthViewTest, ZeroDateShowsTodaysMonth) {
    const dateRec today = todayJalali();
    view.viewDate = {1403, 0, 5};
    view.fillMonth(view.viewDate, true);
    EXPECT_EQ(view.monthLbl->text(), QString::fromUtf8(jalaliMonthName(today.month)));
    EXPECT_EQ(view.yearLbl->text(), shownNumber(today.year));
    EXPECT_EQ(boldDays(), std::set<int>{today.day});
    EXPECT_EQ(view.viewDate, (dateRec{1403, 0, 5}));
}

// Shown on today, the day is bold; a month away nothing is; back again it is.
TEST_F(MonthViewTest, TodayBoldAndPagingAwayAndBack) {
    const dateRec today = todayJalali();
    view.viewDate = today;
    view.show();
    EXPECT_EQ(boldDays(), std::set<int>{today.day});
    view.nextMonthButton->click();
    EXPECT_TRUE(boldDays().empty());
    view.previousMonthButton->click();
    EXPECT_EQ(boldDays(), std::set<int>{today.day});
    view.nextYearButton->click();
    EXPECT_TRUE(boldDays().empty());
    view.previousYearButton->click();
    EXPECT_EQ(boldDays(), std::set<int>{today.day});
}

// The month view by keyboard: the pages, today, a ring that walks the days (left is the next
// day in a right-to-left week) into the months around, and Enter for the ringed day's details.
TEST_F(MonthViewTest, KeyboardPagesAndWalksTheDays) {
    const dateRec today = todayJalali();
    view.viewDate = {1403, 1, 1}; // Farvardin 1403: 31 days, from a Wednesday
    view.fillMonth(view.viewDate, false);
    std::vector<dateRec> asked;
    QObject::connect(&view, &MonthView::detailsAsked, [&](dateRec d) { asked.push_back(d); });
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(&view, &event);
    };
    const auto ringed = [&] {
        std::vector<int> days;
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 7; ++c)
                if (!view.cell(r, c)->isHidden() && view.cell(r, c)->focusRing())
                    days.push_back(view.cell(r, c)->tag);
        return days;
    };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        dateRec shown; // the month shown and, as its day, the ringed one (0: no ring)
    } kSteps[] = {
        {Qt::Key_PageDown, Qt::NoModifier, {1403, 2, 0}},
        {Qt::Key_PageUp, Qt::NoModifier, {1403, 1, 0}},
        {Qt::Key_PageDown, Qt::ControlModifier, {1404, 1, 0}},
        {Qt::Key_PageUp, Qt::ControlModifier, {1403, 1, 0}},
        {Qt::Key_Left, Qt::NoModifier, {1403, 1, 1}},  // the first arrow shows the ring
        {Qt::Key_Left, Qt::NoModifier, {1403, 1, 2}},  // left: the next day
        {Qt::Key_Down, Qt::NoModifier, {1403, 1, 9}},  // down: a week on
        {Qt::Key_Right, Qt::NoModifier, {1403, 1, 8}}, // right: the day before
        {Qt::Key_Up, Qt::NoModifier, {1403, 1, 1}},
        {Qt::Key_Right, Qt::NoModifier, {1402, 12, 29}}, // into the month before
        {Qt::Key_Down, Qt::NoModifier, {1403, 1, 7}},    // and back
        {Qt::Key_PageUp, Qt::NoModifier, {1402, 12, 7}}, // paging keeps the ring's day
    };
    for (const auto& step : kSteps) {
        press(step.key, step.modifiers);
        SCOPED_TRACE(testing::Message()
                     << step.shown.year << "/" << step.shown.month << "/" << step.shown.day);
        EXPECT_EQ(view.viewDate.year, step.shown.year);
        EXPECT_EQ(view.viewDate.month, step.shown.month);
        EXPECT_EQ(view.focusedDay(), step.shown.day);
        EXPECT_EQ(ringed(), step.shown.day ? std::vector<int>{step.shown.day} : std::vector<int>{});
    }
    press(Qt::Key_Return);
    EXPECT_EQ(asked, (std::vector<dateRec>{{1402, 12, 7}}));
    // A ring past the end of a shorter month stands on its last day.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(view.focusedDay(), 28);
    press(Qt::Key_PageDown); // Farvardin has 31 days; Esfand 1402 29
    press(Qt::Key_PageUp);
    EXPECT_EQ(view.focusedDay(), 28);
    press(Qt::Key_Home);
    EXPECT_EQ(view.viewDate, today);
    EXPECT_EQ(view.focusedDay(), today.day);
}

TEST_F(MonthViewTest, PagingWrapsMonthsAndKeepsTheMonthByYear) {
    view.viewDate = {1403, 1, 5};
    view.previousMonthButton->click();
    EXPECT_EQ(view.viewDate, (dateRec{1402, 12, 5}));
    EXPECT_EQ(view.monthLbl->text().toStdString(), "اسفند");
    EXPECT_EQ(view.yearLbl->text(), "۱۴۰۲");
    view.nextMonthButton->click();
    EXPECT_EQ(view.viewDate, (dateRec{1403, 1, 5}));
    view.viewDate = {1403, 12, 5};
    view.nextMonthButton->click();
    EXPECT_EQ(view.viewDate, (dateRec{1404, 1, 5}));
    EXPECT_EQ(view.yearLbl->text(), "۱۴۰۴");
    view.previousYearButton->click();
    EXPECT_EQ(view.viewDate, (dateRec{1403, 1, 5}));
    view.nextYearButton->click();
    view.nextYearButton->click();
    EXPECT_EQ(view.viewDate, (dateRec{1405, 1, 5}));
    EXPECT_EQ(view.monthLbl->text().toStdString(), "فروردین");
}

// Paging stops at the domain's ends, and the arrows that would leave it are off there.
TEST_F(MonthViewTest, PagingStopsAtTheDomainsEnds) {
    const struct {
        dateRec from;
        int months; // -12 and 12 are the year arrows
        dateRec to;
    } kCases[] = {
        {{979, 1, 1}, -1, {979, 1, 1}},    {{979, 5, 1}, -12, {979, 1, 1}},
        {{980, 3, 1}, -12, {979, 3, 1}},   {{9999, 12, 1}, 1, {9999, 12, 1}},
        {{9999, 2, 1}, 12, {9999, 12, 1}}, {{9998, 12, 1}, 1, {9999, 1, 1}},
    };
    for (const auto& c : kCases) {
        view.viewDate = c.from;
        view.pageBy(c.months);
        EXPECT_EQ(view.viewDate, c.to) << c.from.year << '/' << c.from.month << ' ' << c.months;
    }
    const struct {
        dateRec view;
        bool preMon, preYear, nextMon, nextYear;
    } kArrows[] = {
        {{979, 1, 1}, false, false, true, true},   {{979, 12, 1}, true, false, true, true},
        {{1403, 6, 1}, true, true, true, true},    {{9999, 1, 1}, true, true, true, false},
        {{9999, 12, 1}, true, true, false, false},
    };
    for (const auto& c : kArrows) {
        view.viewDate = c.view;
        view.fillMonth(c.view, false);
        EXPECT_EQ(view.previousMonthButton->isEnabled(), c.preMon)
            << c.view.year << '/' << c.view.month;
        EXPECT_EQ(view.previousYearButton->isEnabled(), c.preYear)
            << c.view.year << '/' << c.view.month;
        EXPECT_EQ(view.nextMonthButton->isEnabled(), c.nextMon)
            << c.view.year << '/' << c.view.month;
        EXPECT_EQ(view.nextYearButton->isEnabled(), c.nextYear)
            << c.view.year << '/' << c.view.month;
    }
}

TEST_F(MonthViewTest, ClickChoosesTheDayAndOffersItsDetails) {
    view.viewDate = {1403, 7, 20};
    view.show();
    DayCell* seventh = cellOfDay(7);
    ASSERT_NE(seventh, nullptr);
    seventh->click();
    EXPECT_EQ(view.detailsDate, (dateRec{1403, 7, 7}));
    EXPECT_TRUE(view.dayMenu->isVisible());
    EXPECT_EQ(view.viewDate, (dateRec{1403, 7, 20})) << "a click changed the month shown";
}

// The day menu's second entry asks to print the clicked day's month, whatever month is shown.
TEST_F(MonthViewTest, DayMenuOffersToPrintTheDaysMonth) {
    view.viewDate = {1405, 10, 20};
    view.show();
    cellOfDay(3)->click();
    auto* print = view.findChild<QAction*>("printAction");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text().toStdString(), "چاپ…");
    EXPECT_EQ(view.dayMenu->actions().indexOf(print), 1);
    std::vector<dateRec> asked;
    QObject::connect(&view, &MonthView::printAsked, [&](dateRec day) { asked.push_back(day); });
    print->trigger();
    EXPECT_EQ(asked, (std::vector<dateRec>{{1405, 10, 3}}));
}

// Placed beside the taskbar on showing: with no taskbar, in the screen's bottom-right corner.
TEST_F(MonthViewTest, ShownHalfTransparentBesideTheTaskbar) {
    view.move(0, 0);
    view.show();
    EXPECT_EQ(view.opacity(), 150);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(view.frameGeometry().bottomRight(), screen.bottomRight());
}

// The skin's key colour is cut out of the window: the rounded corners.
TEST_F(MonthViewTest, KeyColourIsTransparent) {
    const QRegion shape = view.mask();
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(228, 279)));
    EXPECT_TRUE(shape.contains(QPoint(114, 140)));
    EXPECT_TRUE(shape.contains(QPoint(114, 0)));
}

// Drawn at the scales of desktops, fractional ones too, no pixel the shape keeps has the key
// colour (at 1.5 the skin's right and bottom edges fell between device pixels and left a green
// seam).
TEST_F(MonthViewTest, NoKeyColourInsideTheShapeAtAnyScale) {
    const QRegion shape = view.mask();
    for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        SCOPED_TRACE(scale);
        QImage drawn((QSizeF(view.size()) * scale).toSize(), QImage::Format_RGB32);
        drawn.setDevicePixelRatio(scale);
        drawn.fill(Qt::white);
        view.render(&drawn);
        int keyed = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (shape.contains(QPoint(int(x / scale), int(y / scale))) &&
                    drawn.pixel(x, y) == qRgb(0, 128, 0))
                    ++keyed;
        EXPECT_EQ(keyed, 0);
    }
}

TEST_F(MonthViewTest, PointerOverMakesOpaqueAndLeavingFadesBack) {
    view.leaveFade->setInterval(1);
    view.show();
    send(view.cell(3, 3), QEvent::Enter);
    EXPECT_EQ(view.opacity(), 255);

    // From a cell onto the window around it: still over the window.
    QCursor::setPos(view.mapToGlobal(QPoint(100, 60)));
    send(view.cell(3, 3), QEvent::Leave);
    EXPECT_EQ(view.opacity(), 255);
    EXPECT_FALSE(view.leaveFade->isActive());

    // Out of the window: the fade runs on the event loop, one step at a time.
    QCursor::setPos(view.mapToGlobal(QPoint(-5, 100)));
    send(&view, QEvent::Leave);
    EXPECT_GT(view.opacity(), 200) << "the fade ran inside the handler";
    std::set<int> seen;
    ASSERT_TRUE(
        runUntil([&] { return view.opacity() == 150; }, [&] { seen.insert(view.opacity()); }));
    EXPECT_FALSE(view.leaveFade->isActive());
    EXPECT_TRUE(seen.count(254) && seen.count(151)) << "not stepped by 1";

    // Back over the window in the middle of a fade: opaque at once, and it stays so.
    send(view.cell(1, 1), QEvent::Enter);
    send(&view, QEvent::Leave);
    ASSERT_TRUE(runUntil([&] { return view.opacity() < 230; }));
    send(view.previousMonthButton, QEvent::Enter);
    EXPECT_EQ(view.opacity(), 255);
    EXPECT_FALSE(view.leaveFade->isActive());
}

TEST_F(MonthViewTest, LosingTheFocusFadesInStepsOf3ThenHides) {
    view.hideFade->setInterval(1); // each step seen by the test's loop
    view.show();
    send(&view, QEvent::Enter);
    view.fadeAndHide();
    EXPECT_TRUE(view.isVisible()) << "the fade ran inside the call";
    std::set<int> seen;
    ASSERT_TRUE(runUntil([&] { return !view.isVisible(); }, [&] { seen.insert(view.opacity()); }));
    EXPECT_EQ(view.opacity(), 48);
    for (const int opacity : seen) EXPECT_EQ((255 - opacity) % 3, 0) << opacity;
    EXPECT_TRUE(seen.count(252) && seen.count(51));

    // Shown again: half transparent, not where the fade left it.
    view.show();
    EXPECT_EQ(view.opacity(), 150);
}

TEST_F(MonthViewTest, BroughtForwardDuringTheFadeStaysShown) {
    view.show();
    view.fadeAndHide();
    ASSERT_TRUE(runUntil([&] { return view.opacity() < 120; }));
    view.bringForward();
    EXPECT_FALSE(view.hideFade->isActive());
    EXPECT_EQ(view.opacity(), 150);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.isVisible());
}

TEST_F(MonthViewTest, HiddenViewIgnoresLosingTheFocus) {
    view.fadeAndHide();
    EXPECT_FALSE(view.hideFade->isActive());
}

// After midnight a view on today's month moves on with today, bold and all.
TEST_F(MonthViewTest, FollowsANewDay) {
    const QDate next = QDate::currentDate().addDays(1);
    const dateRec today = todayJalali();
    const dateRec tomorrow = gregorianToJalali(static_cast<std::uint16_t>(next.year()),
                                               static_cast<std::uint16_t>(next.month()),
                                               static_cast<std::uint16_t>(next.day()));
    view.viewDate = today;
    view.show();
    view.followToday(tomorrow);
    EXPECT_EQ(view.viewDate, tomorrow);
    EXPECT_EQ(view.yearLbl->text(), shownNumber(tomorrow.year));
    EXPECT_EQ(boldDays(), std::set<int>{tomorrow.day});
}

// A view paged away keeps its month; the day it marks, once back on today's month, is today.
TEST_F(MonthViewTest, PagedAwayKeepsItsMonthOnANewDay) {
    const dateRec today = todayJalali();
    view.viewDate = {1400, 1, today.day};
    const dateRec other{static_cast<std::uint16_t>(today.year + 1), today.month, 1};
    view.followToday(other);
    EXPECT_EQ(view.viewDate, (dateRec{1400, 1, 1}));
}

namespace {

// The pixels one number of a cell covers: the cell drawn with that number alone, against the
// same cell drawn empty.
QRect numberPixels(const DayCell& like, void (DayCell::*set)(const QString&), const QString& text) {
    DayCell probe;
    probe.setStyleSheet("DayCell { background: white; border: none; }");
    probe.resize(like.size());
    for (const char* property : {"JalLeft", "JalTop", "JalFont", "GregLeft", "GregTop", "GreFont",
                                 "HijLeft", "HijTop", "HijFont"})
        probe.setProperty(property, like.property(property));
    const QImage empty = probe.grab().toImage();
    (probe.*set)(text);
    return Ink(probe.grab().toImage(), empty).box();
}

std::string show(const QRect& r) {
    return " (" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ") " +
           std::to_string(r.width()) + "x" + std::to_string(r.height());
}

} // namespace

// With the faces installed, every day's three numbers stay apart and inside the cell's border,
// the Jalali one in bold too, in either kind of digit.
TEST_F(MonthViewTest, DayNumbersStayApart) {
    DayCell* cell = view.cell(1, 1);
    QRect jalali, gregorian, hijri;
    for (int n = 0; n < 2 * 31; ++n) {
        // Every day in either kind of digit.
        const int day = n % 31 + 1;
        const QString text = QString::fromStdString(
            inDigits(std::to_string(day), n < 31 ? Digits::persian : Digits::latin));
        QFont bold = cell->JalFont();
        bold.setBold(true);
        cell->setJalFont(bold);
        jalali |= numberPixels(*cell, &DayCell::setJalDay, text);
        bold.setBold(false);
        cell->setJalFont(bold);
        jalali |= numberPixels(*cell, &DayCell::setJalDay, text);
        gregorian |= numberPixels(*cell, &DayCell::setGregDay, text);
        if (day <= 30) hijri |= numberPixels(*cell, &DayCell::setHijDay, text);
    }
    // At least one clear pixel between any two, so that the digits do not run together.
    const QRect jalaliAndMargin = jalali.adjusted(-1, -1, 1, 1);
    EXPECT_FALSE(jalaliAndMargin.intersects(gregorian)) << show(jalali) << show(gregorian);
    EXPECT_FALSE(jalaliAndMargin.intersects(hijri)) << show(jalali) << show(hijri);
    EXPECT_FALSE(gregorian.adjusted(-1, -1, 1, 1).intersects(hijri))
        << show(gregorian) << show(hijri);
    const QRect inside(1, 1, 31, 31);
    for (const QRect& box : {jalali, gregorian, hijri})
        EXPECT_TRUE(inside.contains(box)) << show(box);
}
