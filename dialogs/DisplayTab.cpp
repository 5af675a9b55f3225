// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisplayTab.h"

#include "AutoStart.h"
#include "OptionsControls.h"
#include "Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace optionControls;

// Lays out the display options and carries them between the widgets and Settings. The constructor
// only builds the page; fillFrom then shows the stored values together with the desktop's login
// entry, and saveInto writes the choices back into the struct. The login entry is changed by
// saveStartAtLogin alone, so saving the tab in full takes both calls. The lunar calendar is
// matched by its row in the combo box, 0 for Iran's table and 1 for the arithmetical one, so the
// order of the items must stay as it is.
DisplayTab::DisplayTab(QWidget* parent) : QWidget(parent) {
    setObjectName("displayTab");
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    trayDayCaption = makeLabel(this, "trayDayCaption", "نمایش در کنار ساعت:");
    page->addWidget(trayDayCaption);
    trayDayJalali = makeRadio(this, "trayDayJalali", "روز شمسی");
    trayDayHijri = makeRadio(this, "trayDayHijri", "روز قمری");
    trayDayGregorian = makeRadio(this, "trayDayGregorian", "روز میلادی");
    // One button is checked from the start, so saveInto finds a choice even before fillFrom has
    // run.
    trayDayJalali->setChecked(true);
    for (QRadioButton* radio : {trayDayJalali, trayDayHijri, trayDayGregorian})
        page->addWidget(radio);
    page->addSpacing(8);

    hijriCalendarLbl = makeLabel(this, "hijriCalendarLbl", "تقویم قمری:");
    page->addWidget(hijriCalendarLbl);
    hijriCalendarCmb = new QComboBox(this);
    hijriCalendarCmb->setObjectName("hijriCalendarCmb");
    // In the order of HijriMode.
    hijriCalendarCmb->addItems({"تقویم رسمی ایران (مرکز تقویم)", "قمری حسابی (قراردادی)"});
    page->addWidget(hijriCalendarCmb);
    hijriCorrectionLbl =
        makeLabel(this, "hijriCorrectionLbl", "جابه‌جایی تاریخ قمری (روز):");
    hijriCorrectionSpn = new QSpinBox(this);
    hijriCorrectionSpn->setObjectName("hijriCorrectionSpn");
    hijriCorrectionSpn->setRange(-kMaxHijriCorrection, kMaxHijriCorrection);
    auto* correction = new QHBoxLayout;
    correction->addWidget(hijriCorrectionLbl);
    correction->addWidget(hijriCorrectionSpn);
    correction->addStretch();
    page->addLayout(correction);
    page->addSpacing(8);
    latinDigitsChk = makeCheck(this, "latinDigitsChk", "ارقام لاتین");
    page->addWidget(latinDigitsChk);
#ifdef _WIN32
    autoStartUp = makeCheck(this, "autoStartUp", "اجرای خودکار در ابتدای ویندوز");
#else
    // There is no Windows here: the entry starts Daylune when the user logs in to the desktop.
    autoStartUp = makeCheck(this, "autoStartUp", "اجرای خودکار هنگام ورود به میز کار");
#endif
    page->addWidget(autoStartUp);
    // Said rather than ticked in vain: a bare window manager starts nothing at login.
    autoStartNote = new QLabel(
        "میز کار شما برنامه‌ها را هنگام ورود خودکار اجرا "
        "نمی‌کند.",
        this);
    autoStartNote->setObjectName("autoStartNote");
    autoStartNote->setWordWrap(true);
    page->addWidget(autoStartNote);
    page->addStretch();
}

void DisplayTab::fillFrom(const Settings& s) {
    // Any character but 'J' and 'G' shows the Hijri day in the tray, so it checks trayDayHijri.
    (s.trayCalendar == 'J'   ? trayDayJalali
     : s.trayCalendar == 'G' ? trayDayGregorian
                             : trayDayHijri)
        ->setChecked(true);
    hijriCalendarCmb->setCurrentIndex(s.hijriMode == HijriMode::arithmetic ? 1 : 0);
    // The spin box holds the number to its range: with limits of -2 and 2, a stored 5 shows as 2,
    // and the next save writes 2.
    hijriCorrectionSpn->setValue(s.hijriCorrection);
    latinDigitsChk->setChecked(s.digits == Digits::latin);
    // Asked of the desktop at each filling, since the entry can be changed outside the program.
    autoStartUp->setChecked(platform::hasAutoStart());
    autoStartNote->setVisible(!platform::desktopStartsProgramsAtLogin());
}

// Writes only the fields shown on this tab and leaves the others in s alone. A tray letter that
// fillFrom did not know was shown as Hijri and is saved as 'H'.
void DisplayTab::saveInto(Settings& s) const {
    if (trayDayJalali->isChecked())
        s.trayCalendar = 'J';
    else if (trayDayHijri->isChecked())
        s.trayCalendar = 'H';
    else if (trayDayGregorian->isChecked())
        s.trayCalendar = 'G';
    s.hijriMode =
        hijriCalendarCmb->currentIndex() == 1 ? HijriMode::arithmetic : HijriMode::iranTable;
    s.hijriCorrection = hijriCorrectionSpn->value();
    s.digits = latinDigitsChk->isChecked() ? Digits::latin : Digits::persian;
}

// Follows the tick box without comparing it with the present entry, so an entry that already
// exists is set again.
void DisplayTab::saveStartAtLogin() const {
    if (autoStartUp->isChecked())
        platform::setAutoStart();
    else
        platform::clearAutoStart();
}
