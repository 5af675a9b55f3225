// SPDX-License-Identifier: GPL-3.0-or-later
#include "MonthView.h"

#include "DateText.h"
#include "DayCell.h"
#include "Faces.h"
#include "Placement.h"
#include "ShownText.h"
#include "WindowSystem.h"

#include <QAction>
#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

MonthView* theMonthView = nullptr;

namespace {

// Months since the domain's first month.
int monthIndex(dateRec d) {
    return (d.year - kFirstJalaliDay.year) * 12 + (d.month - 1);
}

} // namespace

namespace {

constexpr int kWidth = 229;
constexpr int kHeight = 280;
constexpr int kShownOpacity = 150;
constexpr int kLeaveFadeMs = 8;
// Before an event of the user's own in a day's hint, as the cell's corner is marked.
constexpr const char* kOwnHintMark = "● ";
constexpr int kHiddenBelow = 50;
constexpr int kHideStep = 3;

// The small numbers stand one pixel left of the cell layout's 3 and 4: the
// faces that stand in for Tahoma have wider digits, which would touch the Jalali number at 14.
constexpr int kGregLeft = 2;
constexpr int kHijLeft = 3;

// Pixels of this colour are not part of the window: the skin paints its rounded corners with it.
constexpr QRgb kColourKey = qRgb(0, 128, 0);
constexpr int kCornerRadius = 7;

// The window's skin: a flat face with a thin border and rounded corners, on `ground`. Drawn
// without antialiasing, so that every pixel is either the ground or the skin's own.
void paintSkin(QPainter& painter, const QRect& rect, const QPalette& palette, QColor ground) {
    painter.fillRect(rect, ground);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(palette.color(QPalette::Mid));
    painter.setBrush(palette.color(QPalette::Window));
    painter.drawRoundedRect(rect.adjusted(0, 0, -1, -1), kCornerRadius, kCornerRadius);
}

// Cells overlap their neighbours by one pixel, so their one-pixel borders make a single grid.
constexpr const char* kSkinStyle = R"(
DayCell { background: palette(base); border: 1px solid palette(mid); }
DayCell:hover { background: palette(alternate-base); }
DayCell:pressed { background: palette(midlight); border-color: palette(dark); }
QToolButton { border: none; border-radius: 3px; }
QToolButton:hover { background: palette(midlight); }
QToolButton:pressed { background: palette(mid); }
)";

// The three dates, then the day's events, a line each; the user's own marked as the cell is,
// and as the user wrote them, the packages' in the program's digits.
QString cellHint(dateRec gregorian, const events::DayEvents& events) {
    std::string hint = threeLineDateText(gregorian, shownDigits());
    for (std::size_t i = 0; i < events.names.size(); ++i) {
        hint += '\r';
        const bool own = i < events.packages.size() && events.packages[i] == events::kOwnPackage;
        if (own) hint += kOwnHintMark;
        hint += own ? events.names[i] : inDigits(events.names[i], shownDigits());
    }
    return QString::fromStdString(hint);
}

bool hasOwnEvent(const events::DayEvents& events) {
    return std::find(events.packages.begin(), events.packages.end(), events::kOwnPackage) !=
           events.packages.end();
}

} // namespace

MonthView::MonthView(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName("monthView");
    setWindowTitle(QString());
    setFixedSize(kWidth, kHeight);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));
    setStyleSheet(kSkinStyle);

    buildHeader();
    buildDays();

    dayMenu = new QMenu(this);
    dayMenu->setObjectName("dayMenu");
    detailsAction = dayMenu->addAction("جزئیات این روز");
    detailsAction->setObjectName("detailsAction");
    connect(detailsAction, &QAction::triggered, this, &MonthView::detailsClick);
    printAction = dayMenu->addAction("چاپ…");
    printAction->setObjectName("printAction");
    connect(printAction, &QAction::triggered, this, &MonthView::printClick);

    leaveFade = new QTimer(this);
    leaveFade->setTimerType(Qt::PreciseTimer);
    leaveFade->setInterval(kLeaveFadeMs);
    connect(leaveFade, &QTimer::timeout, this, &MonthView::leaveFadeStep);
    hideFade = new QTimer(this);
    hideFade->setInterval(0);
    connect(hideFade, &QTimer::timeout, this, &MonthView::hideFadeStep);

    // The window and everything on it report the pointer's coming and going to the same two
    // handlers; the day menu is a window of its own and does not.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        if (!child->isWindow()) child->installEventFilter(this);

    QImage skin(size(), QImage::Format_RGB32);
    QPainter painter(&skin);
    paintSkin(painter, rect(), palette(), QColor(kColourKey));
    painter.end();
    setMask(QBitmap::fromImage(skin.createMaskFromColor(kColourKey, Qt::MaskInColor)));

    buildWindow();
}

void MonthView::buildHeader() {
    // The initials over the columns, as Persian calendars head a narrow week: the whole names
    // ("چهارشنبه") need more than a column's 33 pixels at any readable size. Each name in full
    // is its initial's hint.
    struct Weekday {
        int left;
        const char* initial;
        const char* name;
    };
    // clang-format off
    constexpr Weekday kWeekdays[7] = {
        {194, "ش", "شنبه"},
        {161, "ی", "یکشنبه"},
        {130, "د", "دوشنبه"},
        {98,  "س", "سه‌شنبه"},
        {66,  "چ", "چهارشنبه"},
        {34,  "پ", "پنج‌شنبه"},
        {2,   "ج", "جمعه"},
    };
    // clang-format on
    for (int i = 0; i < 7; ++i) {
        const Weekday& w = kWeekdays[i];
        auto* label = new QLabel(QString::fromUtf8(w.initial), this);
        label->setObjectName(QString("weekday%1").arg(i + 1));
        label->setGeometry(w.left, 65, 33, 22);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(interfaceFont(12, true));
        label->setToolTip(QString::fromUtf8(w.name));
        weekdayLabels[i] = label;
    }

    const QFont nastaliq = calligraphyFont(15);
    const auto headerLabel = [&](const char* name, int top, int height) {
        auto* label = new QLabel(this);
        label->setObjectName(name);
        label->setGeometry(66, top, 97, height);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(nastaliq);
        return label;
    };
    yearLbl = headerLabel("yearLbl", -2, 28);
    monthLbl = headerLabel("monthLbl", 20, 33);

    const auto pager = [this](const char* name, const char* caption, int left, int top) {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(caption);
        button->setGeometry(left, top, 23, 22);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    // The buttons on the right go back in time, those on the left forward.
    previousYearButton = pager("previousYearButton", "<<", 162, 4);
    nextYearButton = pager("nextYearButton", ">>", 44, 4);
    previousMonthButton = pager("previousMonthButton", "<<", 162, 27);
    nextMonthButton = pager("nextMonthButton", ">>", 44, 27);
    connect(previousYearButton, &QToolButton::clicked, this, &MonthView::previousYearClick);
    connect(nextYearButton, &QToolButton::clicked, this, &MonthView::nextYearClick);
    connect(previousMonthButton, &QToolButton::clicked, this, &MonthView::previousMonthClick);
    connect(nextMonthButton, &QToolButton::clicked, this, &MonthView::nextMonthClick);
}

void MonthView::buildDays() {
    daysPanel = new QWidget(this);
    daysPanel->setObjectName("daysPanel");
    daysPanel->setGeometry(0, 86, 229, 194);

    QFont jalFont = interfaceFont(13);
    QFont smallFont = interfaceFont(9);
    for (int row = 1; row <= 6; ++row) {
        for (int column = 1; column <= 7; ++column) {
            auto* cell = new DayCell(daysPanel);
            cell->setObjectName(QString("dayCell%1%2").arg(row).arg(column));
            cell->setGeometry(194 - 32 * (column - 1), 32 * (row - 1), 33, 33);
            cell->setJalDay("29");
            cell->setJalLeft(14);
            cell->setJalTop(8);
            cell->setJalFont(jalFont);
            cell->setGregDay("12");
            cell->setGregLeft(kGregLeft);
            cell->setGregTop(4);
            cell->setGreFont(smallFont);
            cell->setHijDay("4");
            cell->setHijLeft(kHijLeft);
            cell->setHijTop(17);
            cell->setHijFont(smallFont);
            connect(cell, &DayCell::clicked, this, [this, cell] { dayCellClick(cell); });
            m_cells[row - 1][column - 1] = cell;
        }
    }
}

void MonthView::buildWindow() {
    viewDate = todayJalali();
    m_today = viewDate;
}

void MonthView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) fillAndPlace();
}

void MonthView::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() == Qt::ControlModifier;
    if (event->modifiers() != Qt::NoModifier && !ctrl) return QWidget::keyPressEvent(event);
    // The ringed day, or where a ring starts: today in today's month, else the first.
    const int ringed = m_focusedDay > 0 ? m_focusedDay
                       : viewDate.year == m_today.year && viewDate.month == m_today.month
                           ? m_today.day
                           : 1;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (ctrl) break;
        hideFade->stop();
        leaveFade->stop();
        hide();
        return;
    case Qt::Key_PageUp:
        pageBy(ctrl ? -12 : -1);
        return;
    case Qt::Key_PageDown:
        pageBy(ctrl ? 12 : 1);
        return;
    case Qt::Key_Home:
        if (ctrl) break;
        viewDate = m_today;
        m_focusedDay = m_today.day;
        refill();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (ctrl) break;
        if (m_focusedDay == 0) {
            m_focusedDay = ringed;
            refill();
            return;
        }
        moveRing(event->key() == Qt::Key_Left    ? 1
                 : event->key() == Qt::Key_Right ? -1
                 : event->key() == Qt::Key_Down  ? 7
                                                 : -7);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (ctrl) break;
        detailsDate = {viewDate.year, viewDate.month, static_cast<std::uint16_t>(ringed)};
        emit detailsAsked(detailsDate);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void MonthView::moveRing(int days) {
    int index = monthIndex(viewDate);
    int day = m_focusedDay + days;
    const auto lengthOf = [](int i) {
        return int(jalaliMonthLength(static_cast<std::uint16_t>(kFirstJalaliDay.year + i / 12),
                                     static_cast<std::uint16_t>(i % 12 + 1)));
    };
    // Past the domain's ends the ring stays where it is, as the paging stops there.
    while (day < 1) {
        if (index == 0) return;
        day += lengthOf(--index);
    }
    while (day > lengthOf(index)) {
        if (index == monthIndex(kLastJalaliDay)) return;
        day -= lengthOf(index++);
    }
    m_focusedDay = day;
    viewDate.year = static_cast<std::uint16_t>(kFirstJalaliDay.year + index / 12);
    viewDate.month = static_cast<std::uint16_t>(index % 12 + 1);
    refill();
}

void MonthView::fillAndPlace() {
    hideFade->stop();
    leaveFade->stop();
    // Each showing begins without the keyboard's ring; an arrow brings it.
    m_focusedDay = 0;
    // Today, and only today, is bold: a view shown again on the month it was paged to (the
    // tray's double click) marks no day, as the paging did.
    refill();
    placeBesideTaskbar(*this);
    setOpacity(kShownOpacity);
}

void MonthView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The mask is cut at one pixel a point; at a fractional scale the skin's edges fall between
    // device pixels, and the key colour there would show as a green seam inside the mask.
    paintSkin(painter, rect(), palette(), palette().color(QPalette::Window));
}

void MonthView::fillMonth(dateRec date, bool markToday) {
    // Every change of a cell repaints it at once: with the panel hidden, none of them paints.
    daysPanel->hide();
    if (date.year == 0 || date.month == 0 || date.day == 0) date = todayJalali();
    const int firstColumn = jalaliMonthFirstWeekday(date.year, date.month);
    monthLbl->setText(QString::fromUtf8(jalaliMonthName(date.month)));
    yearLbl->setText(shownNumber(date.year));
    // At the domain's ends the arrows that would leave it are off.
    const int index = monthIndex(date);
    previousMonthButton->setEnabled(index > 0);
    previousYearButton->setEnabled(index >= 12);
    nextMonthButton->setEnabled(index < monthIndex(kLastJalaliDay));
    nextYearButton->setEnabled(index + 12 <= monthIndex(kLastJalaliDay));

    for (int column = 1; column < firstColumn; ++column) cell(1, column)->hide();
    const int length = jalaliMonthLength(date.year, date.month);
    std::vector<CalendarDay> days;
    days.reserve(static_cast<std::size_t>(length));
    for (int d = 1; d <= length; ++d)
        days.push_back(
            calendarDayOf(jalaliToGregorian(date.year, date.month, static_cast<std::uint16_t>(d))));
    // One read of the packages for the whole month.
    std::vector<events::DayEvents> dayEvents(days.size());
    if (eventsOfDays) dayEvents = eventsOfDays(days);

    // A ring past the end of a shorter month stands on its last day.
    if (m_focusedDay > length) m_focusedDay = length;
    int row = 1;
    int column = firstColumn;
    for (int d = 1; d <= length; ++d) {
        if (column == 8) {
            ++row;
            column = 1;
        }
        const auto day = static_cast<std::uint16_t>(d);
        const CalendarDay& c = days[static_cast<std::size_t>(d - 1)];
        const events::DayEvents& events = dayEvents[static_cast<std::size_t>(d - 1)];
        DayCell* dayCell = cell(row, column);
        dayCell->setJalDay(shownNumber(d));
        dayCell->setGregDay(shownNumber(c.gregorian.day));
        dayCell->setHijDay(shownNumber(c.hijri.date.day));
        dayCell->setToolTip(cellHint(c.gregorian, events));
        dayCell->setJalColor(column == 7 || events.isHoliday ? kHolidayColor : QColor());
        dayCell->setOwnMark(hasOwnEvent(events));
        dayCell->setFocusRing(d == m_focusedDay);
        dayCell->tag = d;
        dayCell->show();
        QFont jalFont = dayCell->JalFont();
        jalFont.setBold(markToday && day == date.day);
        dayCell->setJalFont(jalFont);
        ++column;
    }
    for (; column <= 7; ++column) cell(row, column)->hide();
    if (row < 6)
        for (column = 1; column <= 7; ++column) cell(6, column)->hide();
    daysPanel->show();
}

void MonthView::refill() {
    fillMonth(viewDate, todayJalali() == viewDate);
}

void MonthView::pageBy(int months) {
    // Paging stops at the domain's ends: past them the dates mean nothing.
    const int last = monthIndex(kLastJalaliDay);
    const int index = std::clamp(monthIndex(viewDate) + months, 0, last);
    viewDate.year = static_cast<std::uint16_t>(kFirstJalaliDay.year + index / 12);
    viewDate.month = static_cast<std::uint16_t>(index % 12 + 1);
    refill();
}

void MonthView::previousMonthClick() {
    pageBy(-1);
}

void MonthView::nextMonthClick() {
    pageBy(1);
}

void MonthView::previousYearClick() {
    pageBy(-12);
}

void MonthView::nextYearClick() {
    pageBy(12);
}

void MonthView::dayCellClick(DayCell* sender) {
    detailsDate = {viewDate.year, viewDate.month, static_cast<std::uint16_t>(sender->tag)};
    dayMenu->popup(QCursor::pos());
}

void MonthView::detailsClick() {
    emit detailsAsked(detailsDate);
}

void MonthView::printClick() {
    emit printAsked(detailsDate);
}

void MonthView::bringForward() {
    // On screen already (or fading out after the focus went elsewhere), it is shown anew, so
    // that the grid is the month viewDate names.
    if (isVisible())
        fillAndPlace();
    else
        show();
    raise();
    activateWindow();
}

void MonthView::fadeAndHide() {
    if (!isVisible()) return;
    leaveFade->stop();
    hideFade->start();
}

void MonthView::hideFadeStep() {
    if (m_opacity > kHiddenBelow) {
        setOpacity(m_opacity - kHideStep);
        return;
    }
    hideFade->stop();
    hide();
}

void MonthView::followToday(dateRec today) {
    if (today == m_today) return;
    const dateRec before = m_today;
    m_today = today;
    if (viewDate.year == before.year && viewDate.month == before.month)
        viewDate = today;
    else
        viewDate.day = today.day;
    if (isVisible()) fillMonth(viewDate, viewDate == today);
}

bool MonthView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter)
        pointerEntered();
    else if (event->type() == QEvent::Leave)
        pointerLeft();
    return QWidget::eventFilter(watched, event);
}

void MonthView::pointerEntered() {
    leaveFade->stop();
    setOpacity(255);
}

void MonthView::pointerLeft() {
    // Leaving a control for the window around it, or the other way, is no leaving at all.
    if (rect().contains(mapFromGlobal(QCursor::pos()))) return;
    if (m_opacity > kShownOpacity) leaveFade->start();
}

void MonthView::leaveFadeStep() {
    if (m_opacity > kShownOpacity) setOpacity(m_opacity - 1);
    if (m_opacity <= kShownOpacity) leaveFade->stop();
}

void MonthView::setOpacity(int opacity) {
    m_opacity = opacity;
    setWindowOpacity(opacity / 255.0);
    // The fade after the pointer left runs on a timer with no event from the desktop to carry it.
    platform::flushWindowSystem();
}
