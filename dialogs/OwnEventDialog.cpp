// SPDX-License-Identifier: GPL-3.0-or-later
#include "OwnEventDialog.h"

#include "Faces.h"
#include "HijriLib.h"
#include "JalaliLib.h"
#include "ShownText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <utility>

namespace {

// Positions are absolute and Qt does not mirror them, so the right-to-left order is built in here:
// fields run from 10 to 232, labels from 238 to 308, in a window 316 wide. Rows are 26 apart and
// controls 21 high, which leaves 5 pixels between them.
constexpr int kLabelLeft = 238;
constexpr int kLabelWidth = 70;
constexpr int kFieldLeft = 10;
constexpr int kFieldWidth = 222;
constexpr int kRow = 26;

QLabel* rowLabel(QWidget* parent, const char* name, const char* caption, int top) {
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(name);
    label->setGeometry(kLabelLeft, top, kLabelWidth, 21);
    return label;
}

} // namespace

// Only builds and connects the controls. startAdding or startChanging has to run before each
// showing, since they supply the file, the day, the month names and the field values.
OwnEventDialog::OwnEventDialog(QWidget* parent) : KeptDialog(parent) {
    setObjectName("ownEventDialog");
    setWindowTitle("رویداد من");
    setFixedSize(316, 264);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));

    int top = 10;
    rowLabel(this, "titleCaption", "عنوان", top);
    titleEdt = new QLineEdit(this);
    titleEdt->setObjectName("titleEdt");
    titleEdt->setGeometry(kFieldLeft, top, kFieldWidth, 21);
    // A little over the longest title kept, so that a longer one is refused with a word.
    titleEdt->setMaxLength(static_cast<int>(events::kMaxTitleLength) + 50);

    top += kRow;
    rowLabel(this, "calendarCaption", "تقویم", top);
    calendarCmb = new QComboBox(this);
    calendarCmb->setObjectName("calendarCmb");
    calendarCmb->setGeometry(kFieldLeft, top, kFieldWidth, 21);
    // The row number is cast to and from events::EventCalendar, so the captions must stay in the
    // order of its enumerators; fillMonths and showDateOf depend on it too.
    calendarCmb->addItems({"جلالی (هجری شمسی)", "هجری قمری", "میلادی"});

    top += kRow;
    rowLabel(this, "dateCaption", "تاریخ", top);
    // Right to left: the day, the month, the year.
    dayEdt = new QSpinBox(this);
    dayEdt->setObjectName("dayEdt");
    dayEdt->setGeometry(kFieldLeft + kFieldWidth - 46, top, 46, 21);
    // The range stays 1 to 31 for every month and calendar; event() hands the number on as it is,
    // to be judged by checkEvent.
    dayEdt->setRange(1, 31);
    monthCmb = new QComboBox(this);
    monthCmb->setObjectName("monthCmb");
    // What the day and year boxes leave over: 222 - 46 - 66 - 4 = 106 pixels, from 76 to 182, with
    // 4 pixels free on either side.
    monthCmb->setGeometry(kFieldLeft + 66, top, kFieldWidth - 46 - 66 - 4, 21);
    yearEdt = new QSpinBox(this);
    yearEdt->setObjectName("yearEdt");
    yearEdt->setGeometry(kFieldLeft, top, 62, 21);
    yearEdt->setRange(kFirstJalaliDay.year, 9999);
    yearEdt->setGroupSeparatorShown(false);

    top += kRow;
    rowLabel(this, "repeatCaption", "تکرار", top);
    repeatCmb = new QComboBox(this);
    repeatCmb->setObjectName("repeatCmb");
    repeatCmb->setGeometry(kFieldLeft, top, kFieldWidth, 21);
    // As with the calendars, the row number is cast to events::Repeat, so the order must match its
    // enumerators.
    repeatCmb->addItems({"یک بار", "هر سال", "هر ماه"});

    top += kRow;
    holidayChk = new QCheckBox("روز تعطیل", this);
    holidayChk->setObjectName("holidayChk");
    holidayChk->setGeometry(kFieldLeft, top, kFieldWidth + kLabelWidth, 21);

    top += kRow;
    remindChk = new QCheckBox("یادآوری در ساعت", this);
    remindChk->setObjectName("remindChk");
    remindChk->setGeometry(kFieldLeft + 110, top, 188, 21);
    remindTimeEdt = new QLineEdit(this);
    remindTimeEdt->setObjectName("remindTimeEdt");
    remindTimeEdt->setGeometry(kFieldLeft + 40, top, 66, 21);
    // Five characters are just enough for a time such as 09:00.
    remindTimeEdt->setMaxLength(5);
    // A clock time reads from left to right.
    remindTimeEdt->setLayoutDirection(Qt::LeftToRight);
    remindTimeEdt->setAlignment(Qt::AlignCenter);
    top += kRow;
    daysBeforeLbl = new QLabel(this);
    daysBeforeLbl->setObjectName("daysBeforeLbl");
    daysBeforeLbl->setGeometry(kFieldLeft + 60, top, 188, 21);
    daysBeforeEdt = new QSpinBox(this);
    daysBeforeEdt->setObjectName("daysBeforeEdt");
    daysBeforeEdt->setGeometry(kFieldLeft + 10, top, 46, 21);
    daysBeforeEdt->setRange(0, events::kMaxDaysBefore);

    top += kRow;
    errorLbl = new QLabel(this);
    errorLbl->setObjectName("errorLbl");
    // The rows start at 10 and step by 26, so this one is at 192 and ends at 222, above the
    // buttons at 264 - 33 = 231. A further row needs a taller window.
    errorLbl->setGeometry(kFieldLeft, top, kFieldWidth + kLabelWidth + 6, 30);
    errorLbl->setWordWrap(true);
    QPalette red = errorLbl->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    errorLbl->setPalette(red);

    okBtn = new QPushButton("ذخیره", this);
    okBtn->setObjectName("okBtn");
    okBtn->setGeometry(width() - 8 - 75, height() - 33, 75, 25);
    okBtn->setDefault(true);
    cancelBtn = new QPushButton("انصراف", this);
    cancelBtn->setObjectName("cancelBtn");
    cancelBtn->setGeometry(width() - 8 - 75 - 6 - 75, height() - 33, 75, 25);

    connect(okBtn, &QPushButton::clicked, this, &OwnEventDialog::okBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the lists are filled: adding the first item already changes the current
    // index, and calendarCmbChange would then run with no day given yet.
    connect(calendarCmb, &QComboBox::currentIndexChanged, this, &OwnEventDialog::calendarCmbChange);
    connect(repeatCmb, &QComboBox::currentIndexChanged, this, &OwnEventDialog::repeatCmbChange);
    connect(remindChk, &QCheckBox::toggled, this, &OwnEventDialog::remindChkClick);
}

// The dialog is reused, so every field is set again here, or the values of the last event would
// show through.
void OwnEventDialog::startAdding(std::filesystem::path file, const CalendarDay& day) {
    m_file = std::move(file);
    m_day = day;
    // Drops the id of an event changed earlier; okBtnClick tells an addition from a change by the
    // id alone.
    m_event = {};
    setWindowTitle("افزودن رویداد");
    followDigits();
    titleEdt->clear();
    {
        // The signal is held back because the two calls below do its work. They are needed in any
        // case, as no signal comes when the calendar is already the one selected.
        const QSignalBlocker quiet(calendarCmb);
        calendarCmb->setCurrentIndex(static_cast<int>(events::EventCalendar::jalali));
    }
    // The month names have to be in the list before showDateOf can select one by its index.
    fillMonths();
    showDateOf(day);
    repeatCmb->setCurrentIndex(static_cast<int>(events::Repeat::yearly));
    holidayChk->setChecked(false);
    remindChk->setChecked(false);
    remindTimeEdt->setText(shown("09:00"));
    daysBeforeEdt->setValue(0);
    errorLbl->clear();
    // Called directly, because setting a box to the value it already has emits no signal and the
    // enabled states could be left from the last use.
    repeatCmbChange();
    remindChkClick();
    titleEdt->setFocus();
}

// Takes the same steps as startAdding, then lays the event's own values over those of `day`. The
// id kept in m_event is how okBtnClick finds the event to change in `file`.
void OwnEventDialog::startChanging(std::filesystem::path file, const events::OwnEvent& event,
                                   const CalendarDay& day) {
    m_file = std::move(file);
    m_day = day;
    m_event = event;
    setWindowTitle("ویرایش رویداد");
    followDigits();
    titleEdt->setText(QString::fromStdString(event.title));
    {
        const QSignalBlocker quiet(calendarCmb);
        calendarCmb->setCurrentIndex(static_cast<int>(event.calendar));
    }
    fillMonths();
    // The event's own numbers; those it does not keep (the year of a yearly one) from the day.
    showDateOf(day);
    dayEdt->setValue(event.day);
    // A monthly event has month 0, as event() writes it, which would give index -1 and an empty
    // box; the month of `day` stays instead. Otherwise month 3 is index 2.
    if (event.repeat != events::Repeat::monthly) monthCmb->setCurrentIndex(event.month - 1);
    // showDateOf has already set the year range of the event's calendar; a spin box forces a value
    // into the range it has at that moment.
    if (event.repeat == events::Repeat::once) yearEdt->setValue(event.year);
    repeatCmb->setCurrentIndex(static_cast<int>(event.repeat));
    holidayChk->setChecked(event.holiday);
    remindChk->setChecked(event.remindMinute.has_value());
    // Reminders are kept in minutes from midnight. Without one the box gets 9 * 60 = 540, the same
    // nine o'clock that startAdding offers.
    remindTimeEdt->setText(shown(events::clockText(event.remindMinute.value_or(9 * 60))));
    daysBeforeEdt->setValue(event.daysBefore);
    errorLbl->clear();
    repeatCmbChange();
    remindChkClick();
    titleEdt->setFocus();
}

// Reads the controls into a new event without checking it or changing the dialog. Only the id
// comes from m_event.
events::OwnEvent OwnEventDialog::event() const {
    events::OwnEvent e;
    e.id = m_event.id;
    // A title of nothing but spaces becomes empty here, before checkEvent sees it.
    e.title = titleEdt->text().trimmed().toStdString();
    e.calendar = static_cast<events::EventCalendar>(calendarCmb->currentIndex());
    e.repeat = static_cast<events::Repeat>(repeatCmb->currentIndex());
    // Parts that the repetition does not use are stored as 0: the year unless the event happens
    // once, the month if it is monthly. startChanging relies on this and skips them when it fills
    // the boxes.
    e.year = e.repeat == events::Repeat::once ? yearEdt->value() : 0;
    e.month = e.repeat == events::Repeat::monthly ? 0 : monthCmb->currentIndex() + 1;
    e.day = dayEdt->value();
    e.holiday = holidayChk->isChecked();
    if (remindChk->isChecked()) {
        // An unreadable time becomes -1 and not an empty value, which would mean that no reminder
        // is wanted: the entry would be dropped without a word instead of reaching checkEvent.
        e.remindMinute =
            events::parseClock(toLatinDigits(remindTimeEdt->text().trimmed().toStdString()))
                .value_or(-1);
        e.daysBefore = daysBeforeEdt->value();
    }
    return e;
}

// Closes the dialog only after the file has been written. On a refused event, a vanished one or a
// write error it returns early, with the reason in errorLbl and the fields untouched.
void OwnEventDialog::okBtnClick() {
    const events::OwnEvent e = event();
    if (const auto problem = events::checkEvent(e)) {
        errorLbl->setText(shown(events::problemText(*problem)));
        return;
    }
    // A package that cannot be written is said here, and the dialog keeps what was typed.
    try {
        if (e.id == 0) {
            m_event = e;
            // If this throws, m_event still has id 0 and the next click tries to add again. On
            // success the new id is kept, so event() returns it from then on.
            m_event.id = events::addOwnEvent(m_file, e);
        } else if (!events::changeOwnEvent(m_file, e)) {
            errorLbl->setText("این رویداد دیگر نیست؛ شاید برنامهٔ دیگری آن را حذف کرده است.");
            return;
        }
    } catch (const std::exception& error) {
        errorLbl->setText("رویداد نوشته نشد: " + QString::fromUtf8(error.what()));
        return;
    }
    accept();
}

// Refills the list in the chosen calendar's names and keeps the selected position, so the third
// month stays the third.
void OwnEventDialog::fillMonths() {
    const QSignalBlocker quiet(monthCmb);
    // Read before clear(), which resets the index to -1. It is also -1 at the first filling, and
    // then the first month is selected.
    const int at = monthCmb->currentIndex();
    monthCmb->clear();
    for (std::uint16_t m = 1; m <= 12; ++m) {
        switch (static_cast<events::EventCalendar>(calendarCmb->currentIndex())) {
        case events::EventCalendar::jalali:
            // The length goes along with the pointer, so the name need not end in a zero byte.
            monthCmb->addItem(QString::fromUtf8(jalaliMonthName(m).data(),
                                                static_cast<qsizetype>(jalaliMonthName(m).size())));
            break;
        case events::EventCalendar::hijri:
            monthCmb->addItem(QString::fromUtf8(hijriMonthName(m).data(),
                                                static_cast<qsizetype>(hijriMonthName(m).size())));
            break;
        case events::EventCalendar::gregorian:
            monthCmb->addItem(
                QString::fromUtf8(gregorianMonthName(m).data(),
                                  static_cast<qsizetype>(gregorianMonthName(m).size())));
            break;
        }
    }
    monthCmb->setCurrentIndex(at < 0 ? 0 : at);
}

// Expects the calendar to be selected and fillMonths to have run. `day` carries the same day in
// all three calendars, so nothing is converted here.
void OwnEventDialog::showDateOf(const CalendarDay& day) {
    dateRec d = day.jalali;
    switch (static_cast<events::EventCalendar>(calendarCmb->currentIndex())) {
    case events::EventCalendar::jalali:
        d = day.jalali;
        yearEdt->setRange(kFirstJalaliDay.year, 9999);
        break;
    case events::EventCalendar::hijri:
        d = day.hijri.date;
        // In each case the range is set before the value: the Hijri year 1447 would be raised if
        // the range still began at a later Gregorian year.
        yearEdt->setRange(1000, 9999);
        break;
    case events::EventCalendar::gregorian:
        d = day.gregorian;
        yearEdt->setRange(kFirstGregorianDay.year, 9999);
        break;
    }
    yearEdt->setValue(d.year);
    // Months count from 1 and list rows from 0: month 7 is row 6.
    monthCmb->setCurrentIndex(d.month - 1);
    dayEdt->setValue(d.day);
}

// Run at every start, as the digits in force may have changed since the dialog was last used. The
// spin boxes inherit the dialog's locale.
void OwnEventDialog::followDigits() {
    // The number boxes show, and the texts say their numbers in, the digits in force.
    setLocale(numberLocale());
    remindTimeEdt->setPlaceholderText(shown("00:00"));
    // The 7 is plain text, while the box takes its limit from events::kMaxDaysBefore; a change of
    // that constant has to be made here too.
    daysBeforeLbl->setText(shown("روز پیش از رویداد (0 تا 7)"));
}

void OwnEventDialog::calendarCmbChange() {
    // The same day, in the calendar chosen.
    fillMonths();
    // Starts from the day the dialog was opened with, not from the boxes, so a date typed before
    // the switch is replaced.
    showDateOf(m_day);
}

// Disables just the boxes whose value event() replaces with 0. They keep what they show, so it is
// there again when the repetition is switched back.
void OwnEventDialog::repeatCmbChange() {
    const auto repeat = static_cast<events::Repeat>(repeatCmb->currentIndex());
    yearEdt->setEnabled(repeat == events::Repeat::once);
    monthCmb->setEnabled(repeat != events::Repeat::monthly);
}

// The time and the days stay in their disabled boxes, but event() reads them only while the
// reminder is ticked.
void OwnEventDialog::remindChkClick() {
    remindTimeEdt->setEnabled(remindChk->isChecked());
    daysBeforeEdt->setEnabled(remindChk->isChecked());
}
