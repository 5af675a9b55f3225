// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayDetailsDialog.h"

#include "ErrorReport.h"
#include "EventsDB.h"
#include "Faces.h"
#include "HijriCalendar.h"
#include "JalaliLib.h"
#include "OwnEventDialog.h"
#include "PrayTimeLib.h"
#include "PrintDialog.h"
#include "Reported.h"
#include "ShownText.h"
#include "Sky.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <cmath>

// Builds a fixed-size, right-to-left window for one day and fills it again at each showing. The
// constructor makes the widgets group by group at set pixel positions; a showing then leads
// through showEvent to fillDay, which converts detailsDate, computes the times and the sky, and
// reads the events. fillOwnEvents keeps the day and its own events in m_day and m_ownEvents for
// the button handlers, so a row number of ownList has to match an index of m_ownEvents. An
// accepted change ends in ownEventsEdited, which refills the window and then signals the change.
DayDetailsDialog* theDayDetails = nullptr;

namespace {

// Takes the place of a time computed as NaN, in the prayer rows and in the midnight row.
constexpr const char* kNoTime = "—";
constexpr const char* kNeverSets = "خورشید غروب نمی‌کند";
constexpr const char* kNeverRises = "خورشید طلوع نمی‌کند";

// Titles stand at the right of a row (left 132); values end just left of them.
constexpr int kTitleLeft = 132;
// A title spans 132 to 210 and a value 6 to 128, which leaves four pixels between them and keeps
// both inside boxes 215 or 217 wide.
constexpr int kTitleWidth = 78;
constexpr int kValueLeft = 6;
constexpr int kValueWidth = 122;
constexpr int kRowHeight = 17;

// Group boxes with the caption on the frame's top edge, so that the first row, 16 pixels down,
// stands inside the frame.
constexpr const char* kGroupBoxStyle = R"(
QGroupBox { border: 1px solid palette(mid); border-radius: 3px; margin-top: 7px; }
QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left; left: 16px;
                   padding: 0 3px; }
)";

// The parent owns the label, so callers that need no pointer to a title may drop the result, as
// buildTimes and buildSky do.
QLabel* titleLabel(QWidget* parent, const char* name, const char* caption, int top) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    label->setGeometry(kTitleLeft, top, kTitleWidth, kRowHeight);
    label->setFont(interfaceFont(11, false));
    return label;
}

// Made without text: fillDay writes the value at each showing.
QLabel* valueLabel(QWidget* parent, const char* name, int top) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(kValueLeft, top, kValueWidth, kRowHeight);
    // Against the title, whatever the direction of the text: a Gregorian date or a time would
    // otherwise go to the far side.
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    label->setFont(interfaceFont(11, true));
    return label;
}

// Only a date that may still move, or that is not Iran's, carries a note: a few words under
// it, and the whole sentence for the pointer over it.
struct HijriNote {
    const char* note = "";
    const char* hint = "";
};
// Published and observed dates give two empty texts, which fillDay still sets, so the note of a
// forecast day does not stay under the next day's date. There is no default case, so a compiler
// that checks enum switches can point out a source added later.
HijriNote hijriNoteOf(HijriSource source) {
    switch (source) {
    case HijriSource::predicted:
        return {"پیش‌بینی، پیش از رؤیت هلال",
                "تاریخ قمری پیش‌بینی مرکز تقویم است و "
                "با رؤیت هلال ممکن است تغییر کند."};
    case HijriSource::arithmetic:
        return {"به حساب عددی", "تاریخ قمری به حساب عددی است، نه تقویم رسمی ایران."};
    case HijriSource::published:
    case HijriSource::observed:
        break;
    }
    return {};
}

// Puts the day first, then the month's name and the year. The name is a string_view, which need
// not end in a null, so its size is passed along.
QString dateLine(dateRec date, std::string_view monthName) {
    return QString("%1 %2 %3")
        .arg(shownNumber(date.day))
        .arg(QString::fromUtf8(monthName.data(), static_cast<qsizetype>(monthName.size())))
        .arg(shownNumber(date.year));
}

} // namespace

// Reads neither the settings nor detailsDate: it only keeps the reference, and the values stay
// blank until fillDay runs.
DayDetailsDialog::DayDetailsDialog(const Settings& inForce, QWidget* parent)
    : KeptDialog(parent), m_settings(inForce) {
    setObjectName("dayDetails");
    setWindowTitle("جزئیات روزانه");
    // The lowest widgets, the two buttons, end at 563 + 25 = 588, eight pixels above the bottom
    // edge. A group made taller means moving everything below it and this height too.
    setFixedSize(231, 596);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11, false));
    setStyleSheet(kGroupBoxStyle);

    buildDates();
    buildTimes();
    buildSky();
    buildEvents();
    buildOwnEvents();

    holidayLbl = new QLabel("تعطیل رسمی", this);
    holidayLbl->setObjectName("holidayLbl");
    holidayLbl->setGeometry(148, 568, 75, kRowHeight);
    QPalette red = holidayLbl->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    holidayLbl->setPalette(red);
    holidayLbl->hide();

    okButton = new QPushButton("بسیار خوب", this);
    okButton->setObjectName("okButton");
    okButton->setGeometry(8, 563, 75, 25);
    // Enter presses this button unless another push button has the focus.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    printBtn = new QPushButton("چاپ…", this);
    printBtn->setObjectName("printBtn");
    printBtn->setGeometry(87, 563, 60, 25);
    // The day is read at the click, not when the button is made, so the print dialog gets the date
    // that detailsDate holds then, converted to Gregorian.
    connect(printBtn, &QPushButton::clicked, this, [this] {
        const dateRec j = detailsDate;
        print::showPrintDialog(this, m_settings, jalaliToGregorian(j.year, j.month, j.day));
    });
}

// Rows are 19 pixels apart. The note starts at 66, a little before the Hijri row ends at 71, so
// that it ends at 79, inside the box's height of 81.
void DayDetailsDialog::buildDates() {
    datesGroup = new QGroupBox("تاریخ", this);
    datesGroup->setObjectName("datesGroup");
    datesGroup->setGeometry(8, 3, 215, 81);
    datesGroup->setFont(interfaceFont(11, true));
    jalaliTitle = titleLabel(datesGroup, "jalaliTitle", "تقویم شمسی", 16);
    jDateLbl = valueLabel(datesGroup, "jDateLbl", 16);
    gregorianTitle = titleLabel(datesGroup, "gregorianTitle", "تقویم میلادی", 35);
    gDateLbl = valueLabel(datesGroup, "gDateLbl", 35);
    hijriTitle = titleLabel(datesGroup, "hijriTitle", "تقویم قمری", 54);
    hDateLbl = valueLabel(datesGroup, "hDateLbl", 54);
    hijriNoteLbl = new QLabel(datesGroup);
    hijriNoteLbl->setObjectName("hijriNoteLbl");
    hijriNoteLbl->setGeometry(kValueLeft, 66, kValueWidth, 13);
    hijriNoteLbl->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    QFont small = interfaceFont(11, false);
    // Replaces the size that interfaceFont gave and keeps the rest of that font.
    small.setPixelSize(9);
    hijriNoteLbl->setFont(small);
    QPalette grey = hijriNoteLbl->palette();
    grey.setColor(QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    hijriNoteLbl->setPalette(grey);
}

// One table drives the eight rows: each entry names the member that receives its value label, so a
// new row needs a table entry and a field, and room above methodLbl at 168.
void DayDetailsDialog::buildTimes() {
    timesGroup = new QGroupBox("اوقات شرعی", this);
    timesGroup->setObjectName("timesGroup");
    timesGroup->setGeometry(8, 90, 217, 187);
    struct Row {
        const char* title;
        const char* caption;
        const char* value;
        int top;
        QLabel* DayDetailsDialog::*field;
    };
    // clang-format off
    const Row rows[8] = {
        {"fajrTitle",  "فجر",        "fajrLbl",    16,  &DayDetailsDialog::fajrLbl},
        {"sunriseTitle",  "طلوع آفتاب", "sunriseLbl", 35,  &DayDetailsDialog::sunriseLbl},
        {"dohrTitle",  "ظهر",        "dohrLbl",    54,  &DayDetailsDialog::dohrLbl},
        {"asrTitle", "عصر",        "asrLbl",     72,  &DayDetailsDialog::asrLbl},
        {"sunsetTitle",  "غروب آفتاب", "sunsetLbl",  91,  &DayDetailsDialog::sunsetLbl},
        {"maghribTitle",  "مغرب",       "maghribLbl", 110, &DayDetailsDialog::maghribLbl},
        {"ishaTitle", "عشا",        "ishaLbl",    129, &DayDetailsDialog::ishaLbl},
        {"midnightTitle", "نیمه‌شب شرعی", "midnightLbl", 148, &DayDetailsDialog::midnightLbl},
    };
    // clang-format on
    for (const Row& row : rows) {
        titleLabel(timesGroup, row.title, row.caption, row.top);
        // The dot binds tighter than the ->* operator, so row.field is taken first and then
        // applied to this dialog. The first entry thus stores the label made at 16 in fajrLbl.
        this->*row.field = valueLabel(timesGroup, row.value, row.top);
    }
    methodLbl = new QLabel(timesGroup);
    methodLbl->setObjectName("methodLbl");
    methodLbl->setGeometry(6, 168, 205, 15);
    methodLbl->setAlignment(Qt::AlignCenter);
    QFont small = interfaceFont(11, false);
    small.setPixelSize(9);
    methodLbl->setFont(small);
    QPalette grey = methodLbl->palette();
    grey.setColor(QPalette::WindowText, QColor(0x70, 0x70, 0x70));
    methodLbl->setPalette(grey);
}

// The third row holds two values in one label, the lit part of the moon and its age.
void DayDetailsDialog::buildSky() {
    skyGroup = new QGroupBox("قبله و ماه", this);
    skyGroup->setObjectName("skyGroup");
    skyGroup->setGeometry(8, 283, 217, 77);
    titleLabel(skyGroup, "qiblaTitle", "قبله", 16);
    qiblaLbl = valueLabel(skyGroup, "qiblaLbl", 16);
    titleLabel(skyGroup, "moonPhaseTitle", "ماه", 35);
    moonPhaseLbl = valueLabel(skyGroup, "moonPhaseLbl", 35);
    titleLabel(skyGroup, "moonLightTitle", "روشنایی و سن", 54);
    moonLightLbl = valueLabel(skyGroup, "moonLightLbl", 54);
}

void DayDetailsDialog::buildEvents() {
    eventsGroup = new QGroupBox("رویدادها", this);
    eventsGroup->setObjectName("eventsGroup");
    eventsGroup->setGeometry(8, 366, 217, 82);
    eventsMemo = new QPlainTextEdit(eventsGroup);
    eventsMemo->setObjectName("eventsMemo");
    eventsMemo->setGeometry(3, 16, 211, 63);
    eventsMemo->setReadOnly(true);
    eventsMemo->setFrameShape(QFrame::NoFrame);
    // With the bar kept even for a short text, the lines have the same width, and so wrap alike,
    // from one day to the next.
    eventsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The occasions are Persian: right to left, against the right edge.
    QTextOption paragraphs = eventsMemo->document()->defaultTextOption();
    paragraphs.setTextDirection(Qt::RightToLeft);
    // Without AlignAbsolute Qt mirrors the alignment in right-to-left text, and AlignRight would
    // mean the left edge.
    paragraphs.setAlignment(Qt::AlignAbsolute | Qt::AlignRight);
    // The option read above is a copy, so it has to be set back. As the document's default it also
    // holds for the texts that fillDay sets later.
    eventsMemo->document()->setDefaultTextOption(paragraphs);
    QPalette face = eventsMemo->palette();
    // The text area takes the window's own colour, so it looks like part of the panel and not like
    // an input field.
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    eventsMemo->setPalette(face);
}

void DayDetailsDialog::buildOwnEvents() {
    ownEventsGroup = new QGroupBox("رویدادهای من", this);
    ownEventsGroup->setObjectName("ownEventsGroup");
    ownEventsGroup->setGeometry(8, 454, 217, 103);
    ownList = new QListWidget(ownEventsGroup);
    ownList->setObjectName("ownList");
    ownList->setGeometry(3, 16, 211, 55);
    ownList->setFrameShape(QFrame::NoFrame);
    QPalette face = ownList->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Window));
    ownList->setPalette(face);
    // Makes a button 66 wide; with lefts of 7, 76 and 145 the three stand three pixels apart and
    // end at 211.
    const auto button = [this](const char* name, const char* caption, int left) {
        auto* b = new QPushButton(QString::fromUtf8(caption), ownEventsGroup);
        b->setObjectName(name);
        b->setGeometry(left, 75, 66, 23);
        return b;
    };
    // Right to left: add, change, delete.
    addBtn = button("addBtn", "افزودن", 145);
    editBtn = button("editBtn", "ویرایش", 76);
    deleteBtn = button("deleteBtn", "حذف", 7);
    ownEventDialog = new OwnEventDialog(this);
    // Modal to the details alone: the tray and the other windows stay usable.
    ownEventDialog->setWindowModality(Qt::WindowModal);
    // The handlers that work on the package file are connected through reported; ownListChange,
    // which only switches two buttons, is connected directly.
    connect(addBtn, &QPushButton::clicked, this, reported(this, &DayDetailsDialog::addBtnClick));
    connect(editBtn, &QPushButton::clicked, this, reported(this, &DayDetailsDialog::editBtnClick));
    connect(deleteBtn, &QPushButton::clicked, this,
            reported(this, &DayDetailsDialog::deleteBtnClick));
    // Runs for a row selected by the user and also for the one that fillOwnEvents selects, so the
    // buttons follow both.
    connect(ownList, &QListWidget::itemSelectionChanged, this, &DayDetailsDialog::ownListChange);
    connect(ownList, &QListWidget::itemDoubleClicked, this,
            reported(this, &DayDetailsDialog::editBtnClick));
}

// Sets m_day before anything can fail and empties the rows together with m_ownEvents, so the
// handlers cannot meet an event of the day shown before.
void DayDetailsDialog::fillOwnEvents(const CalendarDay& day) {
    m_day = day;
    ownList->clear();
    m_ownEvents.clear();
    // Called directly, so that change and delete are off for the emptied list whether or not
    // clearing it changed a selection.
    ownListChange();
    // A package that cannot be read is said in the list; the rest of the day still shows.
    std::vector<events::OwnEvent> all;
    try {
        all = events::readOwnEvents(events::ownPackagePath());
    } catch (const std::exception& error) {
        auto* item = new QListWidgetItem(QString::fromUtf8(error.what()), ownList);
        // Without flags the message cannot be selected as if it were an event. m_ownEvents is
        // empty here, so change and delete stay off as well.
        item->setFlags(Qt::NoItemFlags);
        // A new event would go into the same package that has just failed to be read.
        addBtn->setEnabled(false);
        return;
    }
    addBtn->setEnabled(true);
    m_ownEvents = events::ownEventsOn(all, day);
    for (const events::OwnEvent& e : m_ownEvents) {
        QString text = QString::fromStdString(e.title);
        // Tests whether there is a reminder, not its value, so one at minute 0 is still written
        // after the title.
        if (e.remindMinute)
            text += QString::fromUtf8(" — یادآوری ") + shown(events::clockText(*e.remindMinute));
        auto* item = new QListWidgetItem(text, ownList);
        if (e.holiday) item->setForeground(Qt::red);
        item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(e.id));
    }
    // Selecting the first row also switches on change and delete, through ownListChange.
    if (!m_ownEvents.empty()) ownList->setCurrentRow(0);
}

// The row is -1 when nothing is current, and that is tested before the cast, which would turn it
// into a huge number. With one event, row 0 passes as 0 < 1; with only the error message in the
// list, 0 < 0 fails.
void DayDetailsDialog::ownListChange() {
    const bool chosen = ownList->currentRow() >= 0 &&
                        static_cast<std::size_t>(ownList->currentRow()) < m_ownEvents.size();
    editBtn->setEnabled(chosen);
    deleteBtn->setEnabled(chosen);
}

// The event is added for m_day, the day last filled in. A cancelled dialog leaves the list as it
// is.
void DayDetailsDialog::addBtnClick() {
    ownEventDialog->startAdding(events::ownPackagePath(), m_day);
    if (ownEventDialog->exec() == QDialog::Accepted) ownEventsEdited();
}

// A double click comes here without the button, so its being disabled is not enough and the row is
// checked again.
void DayDetailsDialog::editBtnClick() {
    const int row = ownList->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_ownEvents.size()) return;
    ownEventDialog->startChanging(events::ownPackagePath(),
                                  m_ownEvents[static_cast<std::size_t>(row)], m_day);
    if (ownEventDialog->exec() == QDialog::Accepted) ownEventsEdited();
}

void DayDetailsDialog::deleteBtnClick() {
    const int row = ownList->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_ownEvents.size()) return;
    const events::OwnEvent& e = m_ownEvents[static_cast<std::size_t>(row)];
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Daylune"),
                    QString::fromUtf8("رویداد «%1» حذف شود؟").arg(QString::fromStdString(e.title)),
                    QMessageBox::Yes | QMessageBox::No, this);
    ask.setObjectName("deleteQuestion");
    ask.setWindowModality(Qt::WindowModal);
    ask.button(QMessageBox::Yes)->setText("حذف");
    ask.button(QMessageBox::No)->setText("انصراف");
    // Enter keeps the event; deleting takes a deliberate choice.
    ask.setDefaultButton(QMessageBox::No);
    // Any answer but Yes, closing the box included, leaves the package untouched.
    if (ask.exec() != QMessageBox::Yes) return;
    // Deleted elsewhere meanwhile is deleted all the same.
    events::removeOwnEvent(events::ownPackagePath(), e.id);
    ownEventsEdited();
}

// The window is already on screen, so no show event will refill it. The refill also moves the
// selection back to the first row.
void DayDetailsDialog::ownEventsEdited() {
    fillDay();
    emit ownEventsChanged();
}

// show sends a show event, and so refills the day, only if the window was hidden. On a visible one
// a new detailsDate would not appear, which is why refuseWhileDetailsShowing is there to be asked
// first.
void DayDetailsDialog::bringForward() {
    show();
    raise();
    activateWindow();
}

// Spontaneous show events come from the window system, for instance when a minimized window is
// restored; the day is already filled in then.
void DayDetailsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A package that cannot be read is reported here, inside Qt's show event.
    if (!event->spontaneous()) runReported(this, &DayDetailsDialog::fillDay);
}

// Converts the Jalali day once; the Hijri date, the times, the sky and the events all start from
// the Gregorian g. For 1403/1/1 that is 20 March 2024. The same widgets serve day after day, so a
// value that does not apply must be overwritten and not just skipped.
void DayDetailsDialog::fillDay() {
    const dateRec j = detailsDate;
    jDateLbl->setText(dateLine(j, jalaliMonthName(j.month)));
    const dateRec g = jalaliToGregorian(j.year, j.month, j.day);
    gDateLbl->setText(dateLine(g, gregorianMonthName(g.month)));
    const CalendarDay day = calendarDayOf(g);
    const dateRec h = day.hijri.date;
    hDateLbl->setText(dateLine(h, hijriMonthName(h.month)));
    const HijriNote note = hijriNoteOf(day.hijri.source);
    hijriNoteLbl->setText(note.note);
    hDateLbl->setToolTip(note.hint);

    const Settings& settings = m_settings;
    prTimesStr times;
    calcPrayTimes(g.year, g.month, g.day, settings.latitude, settings.longitude, settings.timeZone,
                  false, times);
    // The same times again as numbers: these can be tested for NaN, while the texts in times are
    // what the labels show.
    const DayTimes hours = calcPrayHours(g.year, g.month, g.day, settings.latitude,
                                         settings.longitude, settings.timeZone);
    // The order has to match both hours and kPrTimesFields, as one index serves all three: with i
    // = 3, asrLbl takes its text by hours[3] and kPrTimesFields[3].
    QLabel* const timeLabels[7] = {fajrLbl,   sunriseLbl, dohrLbl, asrLbl,
                                   sunsetLbl, maghribLbl, ishaLbl};
    // A time the sun does not give that day is a dash, not a midnight nobody could tell from a
    // real one; where the sun does not rise or set at all, the sunrise or sunset row says so.
    for (std::size_t i = 0; i < 7; ++i)
        timeLabels[i]->setText(std::isnan(hours[i]) ? QString(kNoTime)
                                                    : shown(times.*kPrTimesFields[i]));
    // Has to come after the loop, which would otherwise write over the sentence set here.
    switch (sunDayOf(g.year, g.month, g.day, settings.latitude)) {
    case SunDay::neverSets:
        sunsetLbl->setText(kNeverSets);
        break;
    case SunDay::neverRises:
        sunriseLbl->setText(kNeverRises);
        break;
    case SunDay::ordinary:
        break;
    }
    // Midnight is not among the seven times, so it is computed and formatted on its own, with the
    // same dash for NaN.
    const double midnight = calcMidnightHours(g.year, g.month, g.day, settings.latitude,
                                              settings.longitude, settings.timeZone);
    midnightLbl->setText(std::isnan(midnight) ? QString(kNoTime)
                                              : shown(formatClockTime(midnight)));
    // A method number past the end takes the last name instead of reading outside the table: were
    // there five names, 9 would become 4.
    const std::string_view method =
        kMethodNames[std::min<std::size_t>(settings.prayMethod, kMethodNames.size() - 1)];
    methodLbl->setText(QString::fromUtf8("به روش ") +
                       QString::fromUtf8(method.data(), qsizetype(method.size())));

    // As `daylune-cli sky` gives them: the Qibla to a tenth of a degree from true north, the
    // moon at the noon prayer.
    const DaySky sky =
        daySky(g.year, g.month, g.day, settings.latitude, settings.longitude, settings.timeZone);
    const QLocale digits = numberLocale();
    qiblaLbl->setText(QString::fromUtf8("%1 درجه از شمال").arg(digits.toString(sky.qibla, 'f', 1)));
    const std::string_view phase = moonPhaseName(sky.moon.phase);
    moonPhaseLbl->setText(QString::fromUtf8(phase.data(), qsizetype(phase.size())));
    // The lit part is a fraction and is shown as a percentage: 0.253 becomes 25.3.
    moonLightLbl->setText(QString::fromUtf8("%1٪، %2 روز")
                              .arg(digits.toString(sky.moon.illuminated * 100, 'f', 1),
                                   digits.toString(sky.moon.age, 'f', 1)));

    // Hidden before the events are read, so the mark of an earlier holiday is gone even if
    // something below throws.
    holidayLbl->hide();
    // Emptied before the packages are read, so a package that fails cannot leave the events
    // of the day shown before under this day's date.
    eventsMemo->clear();
    // Catches its own read error, so the packages below are still read when the user's own events
    // cannot be.
    fillOwnEvents(day);
    // A package that cannot be read is said once in the run, as the month view says it; the
    // rest of the day still shows.
    events::DayEvents events;
    try {
        events = events::dayEvents(day, settings.activePackages, events::packageFolders());
    } catch (const std::exception& error) {
        // After a failure events holds no names, so the memo stays empty.
        reportErrorOnce(QString::fromUtf8(error.what()));
    }
    // The user's own are listed apart, the packages' in the program's digits; the day is a
    // holiday by either.
    QStringList lines;
    // names and packages run in parallel: packages[i] tells where names[i] comes from. Leaving out
    // the own package keeps those events from being listed twice.
    for (std::size_t i = 0; i < events.names.size(); ++i)
        if (events.packages[i] != events::kOwnPackage) lines << shown(events.names[i]);
    eventsMemo->setPlainText(lines.join('\n'));
    holidayLbl->setVisible(events.isHoliday);
}

// To be asked before detailsDate is changed. It returns false, and shows nothing, when the dialog
// has not been created or is hidden.
bool refuseWhileDetailsShowing() {
    if (!theDayDetails || !theDayDetails->isVisible()) return false;
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Daylune"),
                                "شما در حال مشاهدهٔ جزئیات تاریخ دیگری هستید.\n"
                                "لطفاً ابتدا آن پنجره را ببندید.",
                                QMessageBox::Ok);
    box->setObjectName("otherDayMessage");
    // The box has no parent and outlives this function, so it must delete itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Modal, but without a loop of its own: the caller goes on and the timers keep running.
    box->open();
    return true;
}
