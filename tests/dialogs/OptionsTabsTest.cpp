// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog's tabs each alone, without the dialog or the program: filled from one set
// of settings and saved into another, a tab writes back what it showed, and only its own part.
#include "DialogsFixture.h"

#include "CallToPrayerTab.h"
#include "DisplayTab.h"
#include "EventPackagesTab.h"
#include "PlaceAndMethodTab.h"
#include "PrayerNoticesTab.h"
#include "Settings.h"
#include "TimeAdjustmentsTab.h"

#include <QRadioButton>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

// One setting of the file, compared between two sets of settings.
struct Field {
    const char* name;
    std::function<bool(const Settings&, const Settings&)> same;
};

template <typename T> Field field(const char* name, T Settings::*member) {
    return {name,
            [member](const Settings& x, const Settings& y) { return x.*member == y.*member; }};
}

// Every member of Settings, each of which the dialog saves.
const Field kFields[] = {
    field("latitude", &Settings::latitude),
    field("longitude", &Settings::longitude),
    field("timeZone", &Settings::timeZone),
    field("placeName", &Settings::placeName),
    field("prayMethod", &Settings::prayMethod),
    field("prayMethodSaved", &Settings::prayMethodSaved),
    field("asrMethod", &Settings::asrMethod),
    field("customSobhAngle", &Settings::customSobhAngle),
    field("customMaghribAngle", &Settings::customMaghribAngle),
    field("customIshaAngle", &Settings::customIshaAngle),
    field("highLatitudeRule", &Settings::highLatitudeRule),
    field("timeOffsets", &Settings::timeOffsets),
    field("playAzan", &Settings::playAzan),
    field("azanFile", &Settings::azanFile),
    field("notifyPrayer", &Settings::notifyPrayer),
    field("notifyMessage", &Settings::notifyMessage),
    field("reminderMinutes", &Settings::reminderMinutes),
    field("desktopNotifications", &Settings::desktopNotifications),
    field("trayCalendar", &Settings::trayCalendar),
    field("activePackages", &Settings::activePackages),
    field("hijriMode", &Settings::hijriMode),
    field("hijriCorrection", &Settings::hijriCorrection),
    field("digits", &Settings::digits),
};

// A tab made alone, as a test drives it: filled, then saved.
struct Tab {
    const char* name;
    std::unique_ptr<QWidget> widget;
    std::function<void(const Settings&)> fillFrom;
    std::function<void(Settings&)> saveInto;
};

template <typename T, typename... Made> Tab tab(const char* name, Made&&... made) {
    auto* widget = new T(std::forward<Made>(made)...);
    return {name, std::unique_ptr<QWidget>(widget),
            [widget](const Settings& s) {
                if constexpr (std::is_same_v<T, CallToPrayerTab>)
                    widget->fillFrom(s, QString::fromStdString(s.azanFile));
                else
                    widget->fillFrom(s);
            },
            [widget](Settings& s) { widget->saveInto(s); }};
}

class OptionTabs : public Dialogs {
protected:
    std::vector<Tab> tabs() {
        std::vector<Tab> made;
        made.push_back(tab<PlaceAndMethodTab>("place and method"));
        made.push_back(tab<PrayerNoticesTab>("prayer notices"));
        made.push_back(tab<CallToPrayerTab>("call to prayer"));
        made.push_back(tab<DisplayTab>("display"));
        made.push_back(tab<EventPackagesTab>("event packages", folders));
        made.push_back(tab<TimeAdjustmentsTab>("time adjustments"));
        return made;
    }
    std::vector<std::filesystem::path> folders{packages()};
};

} // namespace

// Split over six tabs, the settings are still saved whole: filled from `shown` and saved into
// `other` (which differs from it in every setting), each tab changes some settings to what it
// showed and leaves the rest, and each setting is changed by exactly one tab.
TEST_F(OptionTabs, EachSettingIsSavedByOneTabAsItWasShown) {
    writePackage("a.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Alef');");
    writePackage("b.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Be');");
    Settings shown;
    shown.latitude = 36.25;
    shown.longitude = 59.5;
    shown.timeZone = 3.5;
    shown.placeName = "مشهد";
    shown.prayMethod = kManualMethod;
    shown.prayMethodSaved = true;
    shown.asrMethod = 1;
    shown.customSobhAngle = 19.5;
    shown.customMaghribAngle = 4;
    shown.customIshaAngle = 14;
    shown.highLatitudeRule = 2;
    shown.timeOffsets = {1, -2, 3, -4, 5, -6, 7};
    shown.playAzan = {false, true, false, true, false};
    shown.azanFile = "/sounds/azan.mp3";
    shown.notifyPrayer = {true, false, true, false, true};
    shown.notifyMessage = "اکنون <time>";
    shown.reminderMinutes = 15;
    shown.desktopNotifications = false;
    shown.trayCalendar = 'G';
    shown.activePackages = "a.s3db|";
    shown.hijriMode = HijriMode::arithmetic;
    shown.hijriCorrection = -1;
    shown.digits = Digits::latin;
    Settings other;
    other.activePackages = "b.s3db|";
    for (const Field& f : kFields) ASSERT_FALSE(f.same(shown, other)) << f.name;

    std::map<std::string, std::vector<std::string>> savedBy;
    for (Tab& t : tabs()) {
        SCOPED_TRACE(t.name);
        t.fillFrom(shown);
        Settings saved = other;
        t.saveInto(saved);
        for (const Field& f : kFields) {
            if (f.same(saved, shown))
                savedBy[f.name].push_back(t.name);
            else
                EXPECT_TRUE(f.same(saved, other)) << f.name << ": neither shown nor kept";
        }
    }
    for (const Field& f : kFields) {
        const std::vector<std::string>& by = savedBy[f.name];
        EXPECT_EQ(by.size(), 1u) << f.name << " saved by " << ::testing::PrintToString(by);
    }
}

// The tray shows the Jalali or the Gregorian day for 'J' and 'G', and the Hijri day for any
// other letter a file may hold, which a save then writes as 'H'.
TEST_F(OptionTabs, AnyTrayLetterButJAndGIsTheHijriDay) {
    constexpr struct {
        char inFile;
        QRadioButton* DisplayTab::*checked;
        char saved;
    } kCases[] = {
        {'J', &DisplayTab::trayDayJalali, 'J'}, {'G', &DisplayTab::trayDayGregorian, 'G'},
        {'H', &DisplayTab::trayDayHijri, 'H'},  {'X', &DisplayTab::trayDayHijri, 'H'},
        {'j', &DisplayTab::trayDayHijri, 'H'},
    };
    DisplayTab display;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.inFile);
        Settings s;
        s.trayCalendar = c.inFile;
        display.fillFrom(s);
        EXPECT_TRUE((display.*c.checked)->isChecked());
        display.saveInto(s);
        EXPECT_EQ(s.trayCalendar, c.saved);
    }
}
