// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrayerNoticesTab.h"

#include "OptionsControls.h"
#include "Settings.h"
#include "ShownText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>

using namespace optionControls;

PrayerNoticesTab::PrayerNoticesTab(QWidget* parent) : QWidget(parent) {
    setObjectName("prayerNoticesTab");
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    noticeTimesCaption = makeLabel(
        this, "noticeTimesCaption",
        "وقت‌هایی را که مایلید اعلام شوند انتخاب کنید:",
        true);
    page->addWidget(noticeTimesCaption);
    // These names, the boxes below and kPrayers are matched by index, and fillFrom() and
    // saveInto() list the boxes in the same order for s.notifyPrayer. Moving an entry in one place
    // alone would tie a box to another prayer's caption or flag.
    constexpr std::array<const char*, 5> names = {"prNotifySobh", "prNotifyDhohr", "prNotifyAsr",
                                                  "prNotifyMaghrib", "prNotifyIsha"};
    // Addresses of the members, not their values: the members are still null here, and the loop
    // stores each new box through them.
    std::array<QCheckBox**, 5> boxes = {&prNotifySobh, &prNotifyDhohr, &prNotifyAsr,
                                        &prNotifyMaghrib, &prNotifyIsha};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        *boxes[i] = makeCheck(this, names[i], kPrayers[i]);
        page->addWidget(*boxes[i]);
    }
    page->addSpacing(8);
    noticeMessageCaption = makeLabel(this, "noticeMessageCaption",
                                     "پیامی که نمایش داده می‌شود:");
    page->addWidget(noticeMessageCaption);
    notificationMsgEdt = makeEdit(this, "notificationMsgEdt", 223);
    notificationMsgEdt->setText("وقت <time> است.");
    page->addWidget(notificationMsgEdt);
    noticeMessageNoteCaption = colouredLabel(this, "noticeMessageNoteCaption", "توجه:", Qt::red);
    // The left-to-right marks around <time> keep its angle brackets in place within the
    // right-to-left sentence.
    noticeMessageNote = colouredLabel(
        this, "noticeMessageNote",
        "\u200E<time>\u200E با نام وقت جایگزین می‌شود", kNoticeGrey);
    // With automatic detection the label could take <time> for a tag and not show it.
    noticeMessageNote->setTextFormat(Qt::PlainText);
    page->addLayout(rowOf(noticeMessageNoteCaption, noticeMessageNote));
    page->addSpacing(8);
    // Empty until fillFrom() sets it, because its text holds a digit that passes through shown()
    // at each filling.
    reminderLbl = makeLabel(this, "reminderLbl", "");
    reminderSpn = new QSpinBox(this);
    reminderSpn->setObjectName("reminderSpn");
    reminderSpn->setRange(0, kMaxReminderMinutes);
    page->addLayout(rowOf(reminderLbl, reminderSpn));
    noticesShownLbl = makeLabel(this, "noticesShownLbl", "نمایش اعلان‌ها در:");
    noticesShownCmb = new QComboBox(this);
    noticesShownCmb->setObjectName("noticesShownCmb");
    // Where no notification service answers, the program's window shows them all the same.
    noticesShownCmb->addItems({"اعلان‌های میز کار", "پنجره خود برنامه"});
    page->addLayout(rowOf(noticesShownLbl, noticesShownCmb));
    page->addStretch();
}

void PrayerNoticesTab::fillFrom(const Settings& s) {
    reminderLbl->setText(shown("یادآوری پیش از وقت (دقیقه، 0 خاموش):"));
    // The spin box clamps to its range, so a stored value above kMaxReminderMinutes shows as that
    // maximum and a negative one as 0; the next save stores the clamped number.
    reminderSpn->setValue(s.reminderMinutes);
    // The index follows the order in which the constructor added the two items, and saveInto()
    // reads it back the same way: 0 is the desktop, 1 the program's window.
    noticesShownCmb->setCurrentIndex(s.desktopNotifications ? 0 : 1);
    const std::array<QCheckBox*, 5> notify = {prNotifySobh, prNotifyDhohr, prNotifyAsr,
                                              prNotifyMaghrib, prNotifyIsha};
    for (std::size_t i = 0; i < notify.size(); ++i) notify[i]->setChecked(s.notifyPrayer[i]);
    notificationMsgEdt->setText(QString::fromStdString(s.notifyMessage));
}

void PrayerNoticesTab::saveInto(Settings& s) const {
    s.reminderMinutes = reminderSpn->value();
    s.desktopNotifications = noticesShownCmb->currentIndex() == 0;
    const std::array<QCheckBox*, 5> notify = {prNotifySobh, prNotifyDhohr, prNotifyAsr,
                                              prNotifyMaghrib, prNotifyIsha};
    for (std::size_t i = 0; i < notify.size(); ++i) s.notifyPrayer[i] = notify[i]->isChecked();
    // Stored as typed, without a check: an empty message or one that lacks <time> is kept too.
    s.notifyMessage = notificationMsgEdt->text().toStdString();
}
