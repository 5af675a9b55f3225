// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog, driven by its controls' object names.
#include "DialogsFixture.h"
#include "FileList.h"

#include "Ink.h"

#include "AutoStart.h"
#include "CallToPrayerTab.h"
#include "EventPackagesTab.h"
#include "OwnEvents.h"
#include "PrayTimeLib.h"
#include "Settings.h"
#include "ShownText.h"
#include "TestLocales.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

template <typename T> T* control(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(name);
    if (!found) throw std::runtime_error(std::string("no control ") + name);
    return found;
}

// Runs `action` once the modal dialog is on screen and its loop runs.
void whenShown(QDialog* dialog, std::function<void()> action) {
    auto* poll = new QTimer(dialog);
    QObject::connect(poll, &QTimer::timeout, dialog, [poll, dialog, action] {
        if (!dialog->isVisible()) return;
        poll->deleteLater();
        poll->stop();
        action();
    });
    poll->start(10);
}

class Options : public Dialogs {
protected:
    QLineEdit* edit(const char* name) { return control<QLineEdit>(options, name); }
    QCheckBox* check(const char* name) { return control<QCheckBox>(options, name); }
    QRadioButton* radio(const char* name) { return control<QRadioButton>(options, name); }
    QComboBox* method() { return control<QComboBox>(options, "praytimeMtd"); }
    QListWidget* packageList() { return control<QListWidget>(options, "packageList"); }
    void chooseMethod(int index) {
        method()->setCurrentIndex(index);
        emit method()->activated(index);
    }
    void reopen() {
        options.hide();
        options.show();
    }
};

} // namespace

TEST_F(Options, WindowAndTabs) {
    EXPECT_EQ(options.size(), QSize(305, 381));
    EXPECT_EQ(options.windowTitle().toStdString(), "تنظیمات");
    EXPECT_FALSE(options.isModal());
    const auto* tabs = control<QTabWidget>(options, "tabs");
    const char* captions[] = {"محاسبات",        "اعلام اوقات شرعی", "پخش اذان",
                              "تنظیمات برنامه", "رویدادها",         "تنظیم اوقات"};
    ASSERT_EQ(tabs->count(), 6);
    const char* pages[] = {"placeAndMethodTab", "prayerNoticesTab", "callToPrayerTab",
                           "displayTab",        "eventPackagesTab", "timeAdjustmentsTab"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName().toStdString(), pages[i]);
        EXPECT_EQ(tabs->tabText(i).toStdString(), captions[i]);
    }
    EXPECT_EQ(method()->count(), 8);
    EXPECT_EQ(method()->itemText(6).toStdString(), "تنظیمات دستی");
    EXPECT_EQ(method()->itemText(7).toStdString(), "مؤسسه ژئوفیزیک دانشگاه تهران");
    EXPECT_TRUE(control<QPushButton>(options, "okBtn")->isDefault());
}

// Each number edit shows a whole signed value, left to right with the sign first, inside its page
// and clear of its label, in the dialog of the same size.
TEST_F(Options, NumberEditsShowWholeValues) {
    constexpr struct {
        const char *edit, *label, *longest;
        int method;
    } kCases[] = {
        {"latEdt", "latitudeLbl", "-89.12345", 0},       {"latEdt", "latitudeLbl", "-33.45694", 0},
        {"lngEdt", "longitudeLbl", "-179.12345", 0},     {"lngEdt", "longitudeLbl", "29.61031", 0},
        {"tzEdt", "timeZoneLbl", "-12.75", 0},           {"sobhAngle", "sobhAngleLbl", "17.75", 6},
        {"maghribAngle", "maghribAngleLbl", "17.75", 6}, {"ishaAngle", "ishaAngleLbl", "17.75", 6},
    };
    options.show();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.longest);
        chooseMethod(c.method);
        QLineEdit* box = edit(c.edit);
        box->setText(c.longest);
        EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight);
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
        const QRect inside = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box);
        // QLineEdit keeps 2 pixels each side of the text.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(c.longest), inside.width() - 4);
        const QWidget* page = box->window()->findChild<QTabWidget*>()->currentWidget();
        const QRect onPage(box->mapTo(page, QPoint(0, 0)), box->size());
        EXPECT_TRUE(page->rect().contains(onPage)) << "cut by the page";
        const QLabel* name = control<QLabel>(options, c.label);
        const QRect labelOnPage(name->mapTo(page, QPoint(0, 0)), name->size());
        EXPECT_FALSE(onPage.intersects(labelOnPage)) << "over its label";
        EXPECT_GE(name->width(), name->sizeHint().width()) << "the label is cut";
    }
    EXPECT_EQ(options.size(), QSize(305, 381));
}

TEST_F(Options, ShowsTheSettingsInForce) {
    writeBytes(settingsFile(),
               "\xEF\xBB\xBF[LOCATION]\nlatitude=36.3\nlongitude=59.6\ntime zone=3.5\n"
               "[CALC]\nmethod=6\nasr method=1\nsobh angle=19.5\nmaghrib angle=4\n"
               "isha angle=14\nhigh latitude rule=2\nisha offset=-3\n"
               "[PLAY AZAN]\nsobh=0\nfile=/tmp/a.mp3\n"
               "[PRAYER NOTIFICATION]\nasr=1\nmsg=اکنون <time>\nreminder minutes=15\n"
               "[PROGRAM]\ntry display=G\n");
    program.loadSettings();
    options.show();
    EXPECT_EQ(edit("latEdt")->text(), "۳۶.۳");
    EXPECT_EQ(edit("lngEdt")->text(), "۵۹.۶");
    EXPECT_EQ(edit("tzEdt")->text(), "۳.۵");
    EXPECT_EQ(method()->currentIndex(), 6);
    EXPECT_FALSE(control<QWidget>(options, "manualAnglesPanel")->isHidden());
    EXPECT_EQ(edit("sobhAngle")->text(), "۱۹.۵");
    EXPECT_EQ(edit("maghribAngle")->text(), "۴");
    EXPECT_EQ(edit("ishaAngle")->text(), "۱۴");
    EXPECT_TRUE(radio("asrMtdHanafi")->isChecked());
    EXPECT_FALSE(check("plAzanSobh")->isChecked());
    EXPECT_TRUE(check("plAzanDhohr")->isChecked());
    EXPECT_TRUE(check("prNotifyAsr")->isChecked());
    EXPECT_FALSE(check("prNotifyIsha")->isChecked());
    EXPECT_EQ(edit("callToPrayerFileEdit")->text(), "/tmp/a.mp3");
    EXPECT_EQ(edit("notificationMsgEdt")->text().toStdString(), "اکنون <time>");
    EXPECT_EQ(control<QSpinBox>(options, "reminderSpn")->value(), 15);
    EXPECT_EQ(control<QComboBox>(options, "highLatitudeCmb")->currentIndex(), 2);
    EXPECT_EQ(control<QSpinBox>(options, "offsetSpn6")->value(), -3);
    EXPECT_EQ(control<QSpinBox>(options, "offsetSpn0")->value(), 0);
    EXPECT_TRUE(radio("trayDayGregorian")->isChecked());
    EXPECT_FALSE(check("autoStartUp")->isChecked());
}

// Every setting edited in the dialog is in the file after the save and in force at once.
TEST_F(Options, SaveWritesTheFileAndTakesEffect) {
    writeBytes(settingsFile(), "[GEOCODER]\r\nhost=http://127.0.0.1:9\r\nkey=abc-123\r\n");
    // As an editor under the usual umask leaves it: readable by every user.
    fs::permissions(settingsFile(), fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::group_read | fs::perms::others_read);
    writePackage("a.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'A');");
    program.loadSettings();
    options.show();
    edit("latEdt")->setText("36.25");
    edit("lngEdt")->setText("59.5");
    edit("tzEdt")->setText("4.5");
    chooseMethod(3);
    radio("asrMtdHanafi")->setChecked(true);
    check("plAzanDhohr")->setChecked(false);
    check("prNotifyMaghrib")->setChecked(true);
    edit("notificationMsgEdt")->setText("هنگام <time>");
    control<QSpinBox>(options, "reminderSpn")->setValue(10);
    control<QComboBox>(options, "highLatitudeCmb")->setCurrentIndex(1);
    control<QSpinBox>(options, "offsetSpn0")->setValue(2);
    control<QSpinBox>(options, "offsetSpn6")->setValue(-3);
    radio("trayDayGregorian")->setChecked(true);
    check("autoStartUp")->setChecked(true);
    packageList()->item(0)->setCheckState(Qt::Checked);
    control<QPushButton>(options, "okBtn")->click();
    ASSERT_EQ(shownMessage("errorReport"), nullptr);

    Settings expected;
    expected.latitude = 36.25;
    expected.longitude = 59.5;
    expected.timeZone = 4.5;
    expected.placeName = ""; // coordinates of the user's own
    expected.prayMethod = 3;
    expected.prayMethodSaved = true;
    expected.asrMethod = 1;
    expected.playAzan[1] = false;
    expected.notifyPrayer[3] = true;
    expected.notifyMessage = "هنگام <time>";
    expected.reminderMinutes = 10;
    expected.highLatitudeRule = 1;
    expected.timeOffsets = {2, 0, 0, 0, 0, 0, -3};
    expected.trayCalendar = 'G';
    expected.activePackages = "a.s3db|";
    EXPECT_EQ(readSettings(settingsFile(), "."), expected);
    EXPECT_EQ(program.settings, expected);
    EXPECT_EQ(prayTimeEngine().methodIndex, 3);
    EXPECT_EQ(prayTimeEngine().highLatitudeRule, HighLatitudeRule::oneSeventh);
    EXPECT_EQ(prayTimeEngine().offsetMinutes, expected.timeOffsets);
    EXPECT_TRUE(platform::hasAutoStart());
    EXPECT_FALSE(options.isVisible());
    // The service's address and key stay as the user wrote them, in a file now the user's alone,
    // which the save says once.
    EXPECT_NE(shownMessage("settingsMadePrivate"), nullptr);
    EXPECT_EQ(fs::status(settingsFile()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    const std::string text = readBytes(settingsFile());
    EXPECT_NE(text.find("[GEOCODER]\r\nhost=http://127.0.0.1:9\r\nkey=abc-123\r\n"),
              std::string::npos)
        << text;

    shownMessage("settingsMadePrivate")->close();
    // Unticked with no entry left: saved without a word.
    options.show();
    check("autoStartUp")->setChecked(false);
    control<QPushButton>(options, "okBtn")->click();
    options.show();
    check("autoStartUp")->setChecked(false);
    control<QPushButton>(options, "okBtn")->click();
    EXPECT_EQ(shownMessage("errorReport"), nullptr);
    EXPECT_FALSE(platform::hasAutoStart());
}

// On a desktop that is not Windows the start entry says what it does there, and the place
// search's button does not promise Google.
TEST_F(Options, TextsSayWhatHappensHere) {
    EXPECT_EQ(check("autoStartUp")->text().toStdString(), "اجرای خودکار هنگام ورود به میز کار");
    // Under a bare window manager the entry would start nothing, and the tab says so.
    for (const auto& [desktop, noted] :
         {std::pair<std::optional<std::string>, bool>{std::nullopt, true}, {"GNOME", false}}) {
        const ScopedEnv current("XDG_CURRENT_DESKTOP", desktop);
        options.hide();
        options.show();
        EXPECT_EQ(!control<QLabel>(options, "autoStartNote")->isHidden(), noted)
            << desktop.value_or("unset");
    }
    const QString tip = control<QToolButton>(options, "findPlaceButton")->toolTip();
    EXPECT_EQ(tip.indexOf("گوگل"), -1) << tip.toStdString();
}

// The lunar calendar: Iran's table by default, switched to the arithmetical one a day back and
// then back again; each save is in the file and shown at once.
TEST_F(Options, LunarCalendarSwitchesAndBack) {
    const auto calendar = [&] { return control<QComboBox>(options, "hijriCalendarCmb"); };
    const auto correction = [&] { return control<QSpinBox>(options, "hijriCorrectionSpn"); };
    options.show();
    EXPECT_EQ(calendar()->currentIndex(), 0);
    EXPECT_EQ(correction()->value(), 0);
    EXPECT_EQ(correction()->minimum(), -2);
    EXPECT_EQ(correction()->maximum(), 2);
    calendar()->setCurrentIndex(1);
    correction()->setValue(-1);
    control<QPushButton>(options, "okBtn")->click();
    ASSERT_EQ(shownMessage("errorReport"), nullptr);
    const std::string text = readBytes(settingsFile());
    EXPECT_NE(text.find("lunar calendar=arithmetic\r\nlunar correction=-1\r\n"), std::string::npos)
        << text;
    EXPECT_EQ(program.settings.hijriMode, HijriMode::arithmetic);
    // 25 June 2026 is 9 Muharram 1448 by arithmetic; a day back, the 8th.
    EXPECT_EQ(hijriDayOf({2026, 6, 25}).date, (dateRec{1448, 1, 8}));

    options.show();
    EXPECT_EQ(calendar()->currentIndex(), 1);
    EXPECT_EQ(correction()->value(), -1);
    calendar()->setCurrentIndex(0);
    correction()->setValue(0);
    control<QPushButton>(options, "okBtn")->click();
    EXPECT_EQ(readSettings(settingsFile(), ".").hijriMode, HijriMode::iranTable);
    EXPECT_EQ(hijriDayOf({2026, 6, 25}).date, (dateRec{1448, 1, 10}));
}

// Where the notices show: the desktop's notifications by default, the program's own window when
// chosen, saved and shown again as saved; the choice and its label stand whole on their tab.
TEST_F(Options, NoticesInTheDesktopsNotificationsOrTheProgramsWindow) {
    const auto choice = [&] { return control<QComboBox>(options, "noticesShownCmb"); };
    options.show();
    control<QTabWidget>(options, "tabs")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(choice()->count(), 2);
    EXPECT_EQ(choice()->itemText(0).toStdString(), "اعلان‌های میز کار");
    EXPECT_EQ(choice()->itemText(1).toStdString(), "پنجره خود برنامه");
    EXPECT_EQ(choice()->currentIndex(), 0);
    const QWidget* page = control<QWidget>(options, "prayerNoticesTab");
    for (const QWidget* part :
         {static_cast<QWidget*>(choice()), control<QWidget>(options, "noticesShownLbl")}) {
        const QRect onPage(part->mapTo(page, QPoint(0, 0)), part->size());
        EXPECT_TRUE(page->rect().contains(onPage)) << part->objectName().toStdString();
        EXPECT_GE(part->width(), part->sizeHint().width()) << part->objectName().toStdString();
    }

    choice()->setCurrentIndex(1);
    control<QPushButton>(options, "okBtn")->click();
    ASSERT_EQ(shownMessage("errorReport"), nullptr);
    EXPECT_NE(readBytes(settingsFile()).find("desktop notifications=0\r\n"), std::string::npos);
    EXPECT_FALSE(program.settings.desktopNotifications);
    options.show();
    EXPECT_EQ(choice()->currentIndex(), 1);
    choice()->setCurrentIndex(0);
    control<QPushButton>(options, "okBtn")->click();
    EXPECT_TRUE(readSettings(settingsFile(), ".").desktopNotifications);
}

TEST_F(Options, CancelThenReopenShowsTheSettingsInForce) {
    options.show();
    edit("latEdt")->setText("12");
    chooseMethod(6);
    edit("sobhAngle")->setText("1");
    check("plAzanAsr")->setChecked(false);
    radio("trayDayHijri")->setChecked(true);
    control<QPushButton>(options, "cancelBtn")->click();
    EXPECT_FALSE(options.isVisible());
    EXPECT_FALSE(std::filesystem::exists(settingsFile()));

    options.show();
    EXPECT_EQ(edit("latEdt")->text(), "۳۵.۷");
    EXPECT_EQ(method()->currentIndex(), int(kTehranMethod)) << "not the default place's method";
    EXPECT_TRUE(control<QWidget>(options, "manualAnglesPanel")->isHidden());
    EXPECT_TRUE(check("plAzanAsr")->isChecked());
    EXPECT_TRUE(radio("trayDayJalali")->isChecked());
}

// The manual method's angles: shown only for it, always those in force when it is chosen, and
// kept in the file while another method is saved.
TEST_F(Options, ManualMethodPanel) {
    options.show();
    auto* panel = control<QWidget>(options, "manualAnglesPanel");
    EXPECT_TRUE(panel->isHidden());
    chooseMethod(6);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(edit("sobhAngle")->text(), "۱۸");
    EXPECT_EQ(edit("maghribAngle")->text(), "۰");
    EXPECT_EQ(edit("ishaAngle")->text(), "۱۷");
    edit("sobhAngle")->setText("19.5");
    chooseMethod(2);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_FALSE(radio("asrMtdShafeie")->isHidden());
    chooseMethod(7);
    EXPECT_TRUE(panel->isHidden()) << "Tehran's method has its own angles";
    chooseMethod(6);
    EXPECT_EQ(edit("sobhAngle")->text(), "۱۸") << "typed angles are replaced by those in force";

    edit("sobhAngle")->setText("19.5");
    edit("maghribAngle")->setText("4");
    edit("ishaAngle")->setText("14");
    control<QPushButton>(options, "okBtn")->click();
    EXPECT_EQ(program.settings.customSobhAngle, 19.5);
    EXPECT_EQ(program.settings.customIshaAngle, 14);

    options.show();
    chooseMethod(1);
    edit("sobhAngle")->setText("not read"); // hidden, and not the manual method: not converted
    control<QPushButton>(options, "okBtn")->click();
    ASSERT_EQ(shownMessage("errorReport"), nullptr);
    const Settings saved = readSettings(settingsFile(), ".");
    EXPECT_EQ(saved.prayMethod, 1);
    EXPECT_EQ(saved.customSobhAngle, 19.5);
    EXPECT_EQ(saved.customMaghribAngle, 4);
    EXPECT_EQ(saved.customIshaAngle, 14);
}

// A number that does not convert, or one that can be no place or zone (the latitude beyond a
// pole, the longitude past the date line, the zone of no clock), stops the save before anything
// is written: the file, the start entry and the settings in force stay as they were, the dialog
// keeps the edits, and the message names the box by its label and the text.
TEST_F(Options, NumberThatDoesNotConvertWritesNothing) {
    constexpr struct {
        const char* edit;
        const char* label;
        const char* text;
        int method;
    } kCases[] = {
        {"latEdt", "latitudeLbl", "abc", 0},      {"lngEdt", "longitudeLbl", "51.4x", 0},
        {"tzEdt", "timeZoneLbl", "", 0},          {"sobhAngle", "sobhAngleLbl", "q", 6},
        {"ishaAngle", "ishaAngleLbl", "", 6},     {"latEdt", "latitudeLbl", "95", 0},
        {"latEdt", "latitudeLbl", "-90.5", 0},    {"lngEdt", "longitudeLbl", "400", 0},
        {"lngEdt", "longitudeLbl", "-180.01", 0}, {"tzEdt", "timeZoneLbl", "25", 0},
        {"tzEdt", "timeZoneLbl", "-12.5", 0},     {"tzEdt", "timeZoneLbl", "nan", 0},
    };
    writeBytes(settingsFile(), "[LOCATION]\r\nlatitude=30\r\n");
    program.loadSettings();
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.text);
        const std::string before = readBytes(settingsFile());
        const Settings inForce = program.settings;
        options.show();
        chooseMethod(c.method);
        edit("lngEdt")->setText("60"); // an edit of another key, before the bad one or after it
        check("autoStartUp")->setChecked(true);
        edit(c.edit)->setText(c.text);
        control<QPushButton>(options, "okBtn")->click();

        QMessageBox* report = shownMessage("errorReport");
        ASSERT_NE(report, nullptr);
        const std::string shown = report->text().toStdString();
        EXPECT_NE(shown.find(std::string("«\u200E") + c.text + "\u200E»"), std::string::npos)
            << shown;
        const std::string label = control<QLabel>(options, c.label)->text().toStdString();
        EXPECT_NE(shown.find("کادر «" + label + "»"), std::string::npos) << shown;
        // A range's bounds in the program's digits, the minus tied before its digits.
        if (std::string_view(c.text) == "95") {
            EXPECT_NE(shown.find("از \u200E\u2212۹۰ تا ۹۰ باشد"), std::string::npos) << shown;
        }
        EXPECT_EQ(readBytes(settingsFile()), before);
        EXPECT_EQ(program.settings, inForce);
        EXPECT_FALSE(platform::hasAutoStart());
        EXPECT_TRUE(options.isVisible());
        EXPECT_EQ(edit(c.edit)->text(), c.text);
        closeMessages();
        options.hide();
    }
}

// The ends of the ranges are places and zones all the same; and numbers typed in either kind of
// digit are numbers.
TEST_F(Options, NumbersAtTheEndsOfTheirRangesAreSaved) {
    constexpr struct {
        const char *lat, *lng, *tz;
        double latitude, longitude, timeZone;
    } kCases[] = {
        {"90", "-180", "14", 90, -180, 14},
        {"-90", "180", "-12", -90, 180, -12},
        {"-33.45694", "-70.64827", "-4", -33.45694, -70.64827, -4},
        // Typed in Persian: Persian digits, the Persian decimal separator, as shown.
        {"۳۵٫۷", "۵۱.۴", "۳٫۵", 35.7, 51.4, 3.5},
        {"\u200E\u2212۳۳٫۵", "-٧٠", "۰", -33.5, -70, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lat);
        options.show();
        edit("latEdt")->setText(c.lat);
        edit("lngEdt")->setText(c.lng);
        edit("tzEdt")->setText(c.tz);
        control<QPushButton>(options, "okBtn")->click();
        ASSERT_EQ(shownMessage("errorReport"), nullptr);
        EXPECT_FALSE(options.isVisible());
        EXPECT_EQ(program.settings.latitude, c.latitude);
        EXPECT_EQ(program.settings.longitude, c.longitude);
        EXPECT_EQ(program.settings.timeZone, c.timeZone);
    }
}

// With a settings file that cannot be read (a folder of that name), the start reported it once;
// nothing after it reports it again but a save, which refuses to replace the file and says so.
TEST_F(Options, UnreadableSettingsFileIsNeverReplaced) {
    std::filesystem::create_directory(settingsFile());
    writeBytes(settingsFile() / "kept", "x");
    // The defaults in force, as the main window puts them (and reports the file) at start.
    program.loadSettings();

    options.show();
    search.show();
    search.locationEdt->setText("Tehran");
    search.searchButton->click();
    EXPECT_EQ(shownMessage("errorReport"), nullptr) << "reported again";
    EXPECT_EQ(shownMessage("searchMessage"), nullptr);
    EXPECT_GE(search.resultList->rowCount(), 1) << "the place list answers";
    search.hide();

    edit("latEdt")->setText("30");
    control<QPushButton>(options, "okBtn")->click();
    const QMessageBox* refusal = shownMessage("errorReport");
    ASSERT_NE(refusal, nullptr) << "a save that cannot write said nothing";
    EXPECT_TRUE(refusal->text().contains(QString::fromStdString(settingsFile().string())))
        << refusal->text().toStdString();
    EXPECT_TRUE(options.isVisible());
    EXPECT_EQ(program.settings.latitude, 35.7);
    EXPECT_EQ(readBytes(settingsFile() / "kept"), "x");
}

// Numbers are shown and read in the user's regional format.
TEST_F(Options, RegionalNumberFormat) {
    ScopedEnv locpath("LOCPATH", compiledLocales({"de_DE"}).string());
    ScopedEnv all("LC_ALL", std::string("de_DE.UTF-8"));
    options.show();
    EXPECT_EQ(edit("latEdt")->text(), "۳۵,۷");
    edit("latEdt")->setText("36,25");
    control<QPushButton>(options, "okBtn")->click();
    ASSERT_EQ(shownMessage("errorReport"), nullptr);
    EXPECT_EQ(program.settings.latitude, 36.25);
}

TEST_F(Options, TwoTickedPackagesInRowOrder) {
    writePackage("a.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Alef');");
    writePackage("b.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Be');");
    writePackage("c.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Pe');");
    writePackage("unnamed.s3db", "INSERT INTO db_definition VALUES ('CALENDAR', 'jal');");
    options.show();
    ASSERT_EQ(packageList()->count(), 3) << "a package without a name is not listed";
    EXPECT_EQ(packageList()->item(2)->text(), "Pe");
    packageList()->item(2)->setCheckState(Qt::Checked);
    packageList()->item(0)->setCheckState(Qt::Checked);
    control<QPushButton>(options, "okBtn")->click();
    EXPECT_EQ(program.settings.activePackages, "a.s3db|c.s3db|");

    options.show();
    EXPECT_EQ(packageList()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(packageList()->item(1)->checkState(), Qt::Unchecked);
    for (int i = 0; i < 3; ++i) packageList()->item(i)->setCheckState(Qt::Unchecked);
    control<QPushButton>(options, "okBtn")->click();
    EXPECT_EQ(program.settings.activePackages, "");
}

// One package that cannot be read hides none of the others: it is listed greyed, with its
// error and without a box to tick, and the save keeps what the settings say of it.
TEST_F(Options, UnreadablePackageHidesNoOther) {
    writePackage("a.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Alef');");
    writeBytes(packages() / "b.s3db", std::string(4096, 'x'));
    writePackage("c.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Pe');");
    for (const char* inForce : {"a.s3db|c.s3db|", "a.s3db|b.s3db|c.s3db|"}) {
        writeBytes(settingsFile(), std::string("[EVENTS]\r\nactive events=") + inForce + "\r\n");
        program.loadSettings();
        reopen();
        EXPECT_EQ(shownMessage("errorReport"), nullptr);
        ASSERT_EQ(packageList()->count(), 3);
        EXPECT_EQ(packageList()->item(0)->text(), "Alef");
        EXPECT_EQ(packageList()->item(0)->checkState(), Qt::Checked);
        const QListWidgetItem* bad = packageList()->item(1);
        EXPECT_EQ(bad->text(), "b.s3db\nfile is not a database");
        EXPECT_FALSE(bad->flags() & Qt::ItemIsEnabled) << "not greyed";
        EXPECT_FALSE(bad->flags() & Qt::ItemIsUserCheckable) << "a box to tick";
        EXPECT_FALSE(bad->data(Qt::CheckStateRole).isValid()) << "a box to tick";
        EXPECT_EQ(packageList()->item(2)->text(), "Pe");

        packageList()->item(0)->setCheckState(Qt::Unchecked);
        control<QPushButton>(options, "okBtn")->click();
        EXPECT_EQ(program.settings.activePackages, std::string(inForce).substr(7)) << inForce;
    }
}

// A package whose file name holds "|", the separator of the active packages, is listed with a
// note that it must be renamed and cannot be ticked: saved, its name would make the packages
// its parts spell active.
TEST_F(Options, PackageWithABarInItsNameCannotBeChosen) {
    writePackage("x|y.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Bar');");
    writePackage("y.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Ye');");
    reopen();
    ASSERT_EQ(packageList()->count(), 2);
    QListWidgetItem* bar = packageList()->item(0);
    EXPECT_EQ(bar->text().toStdString(), "x|y.s3db\nنام فایل «|» دارد و باید تغییر کند");
    EXPECT_FALSE(bar->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(bar->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(packageList()->item(1)->checkState(), Qt::Unchecked);

    bar->setCheckState(Qt::Checked); // what no click can do
    control<QPushButton>(options, "okBtn")->click();
    EXPECT_EQ(program.settings.activePackages, "");
}

TEST_F(Options, PackageDetails) {
    writePackage("a.s3db",
                 "INSERT INTO db_definition VALUES ('DB_NAME', 'Alef'), ('AUTHOR', 'Someone'), "
                 "('LAST_UPDATE', '1403/01/01'), ('CALENDAR', 'JAL'), ('PROVIDER', '" +
                     std::string(300, 'p') + "');",
                 2);
    writePackage("b.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Be');");
    auto* details = control<QPushButton>(options, "packageDetailsButton");
    for (int showing = 0; showing < 2; ++showing) {
        reopen();
        EXPECT_FALSE(details->isEnabled()) << "showing " << showing;
        packageList()->setCurrentRow(0);
        EXPECT_TRUE(details->isEnabled());
    }

    bool shown = false;
    QTimer::singleShot(0, [&] {
        // Modal to the options alone: the tray and the other windows stay usable.
        shown = packageInfo.isVisible() && packageInfo.windowModality() == Qt::WindowModal &&
                packageInfo.parentWidget() == &options;
        packageInfo.okButton->click();
    });
    details->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(packageInfo.dbNameLbl->text(), "Alef");
    // Each value against the right edge of its box, next to its caption.
    for (QLabel* value : {packageInfo.dbNameLbl, packageInfo.authorLbl}) {
        const QString text = value->text();
        const QImage drawn = value->grab().toImage();
        value->clear();
        const Ink ink(drawn, value->grab().toImage());
        value->setText(text);
        ASSERT_FALSE(ink.box().isEmpty());
        EXPECT_GE(ink.box().right(), value->width() - 6) << text.toStdString();
    }
    EXPECT_EQ(packageInfo.authorLbl->text(), "Someone");
    EXPECT_EQ(packageInfo.lastChangeLbl->text(), "1403/01/01");
    EXPECT_EQ(packageInfo.calTypeLbl->text().toStdString(), "جلالی (هجری شمسی)");
    EXPECT_EQ(packageInfo.recordCountLbl->text(), "۲");
    EXPECT_TRUE(packageInfo.providerLbl->wordWrap());

    // The next package lacks most keys: its labels show nothing of the one before.
    packageList()->setCurrentRow(1);
    QTimer::singleShot(0, [&] { packageInfo.okButton->click(); });
    details->click();
    EXPECT_EQ(packageInfo.dbNameLbl->text(), "Be");
    EXPECT_EQ(packageInfo.authorLbl->text(), "");
    EXPECT_EQ(packageInfo.calTypeLbl->text(), "");
    EXPECT_EQ(packageInfo.providerLbl->text(), "");
    EXPECT_EQ(packageInfo.recordCountLbl->text(), "۰");
}

TEST_F(Options, ChoosingTheAudioFile) {
    writeBytes(dir / "call.wav", "RIFF");
    auto* chooser = options.callToPrayerTab->callToPrayerChooser();
    // The desktop's own file dialog, where there is one, is no widget a test can drive.
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(chooser->nameFilters().size(), 4);
    EXPECT_EQ(chooser->fileMode(), QFileDialog::ExistingFile);
    // It blocks the options alone, not the tray.
    EXPECT_EQ(chooser->windowModality(), Qt::WindowModal);
    options.show();
    const QString before = edit("callToPrayerFileEdit")->text();

    whenShown(chooser, [&] { chooser->reject(); });
    control<QPushButton>(options, "browseCallToPrayerButton")->click();
    EXPECT_EQ(edit("callToPrayerFileEdit")->text(), before);

    whenShown(chooser, [&] {
        // Typed as a user would: the file dialog reads its list of the folder in the background.
        auto* name = chooser->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString((dir / "call.wav").string()));
        static_cast<QDialog*>(chooser)->accept();
        if (chooser->isVisible()) chooser->reject(); // let the test fail rather than hang
    });
    control<QPushButton>(options, "browseCallToPrayerButton")->click();
    EXPECT_EQ(edit("callToPrayerFileEdit")->text().toStdString(), (dir / "call.wav").string());
    EXPECT_EQ(chooser->selectedNameFilter().toStdString(), "همهٔ فایل‌های صوتی");
}

// Qt's own texts are Persian, right to left: a message box's button, the sound chooser's labels.
// The chooser opens in the folder of the sound file in use.
TEST_F(Options, QtTextsInPersianAndTheChooserWhereTheSoundIs) {
    QMessageBox box(QMessageBox::Information, "Daylune", "x", QMessageBox::Ok);
    const QString ok = box.button(QMessageBox::Ok)->text();
    EXPECT_TRUE(ok.isRightToLeft()) << ok.toStdString();
    EXPECT_EQ(box.layoutDirection(), Qt::RightToLeft);

    fs::create_directories(dir / "sounds");
    writeBytes(dir / "sounds" / "call.wav", "RIFF");
    auto* chooser = options.callToPrayerTab->callToPrayerChooser();
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    options.show();
    edit("callToPrayerFileEdit")
        ->setText(QString::fromStdString((dir / "sounds" / "call.wav").string()));
    QString folder;
    std::vector<QString> labels;
    whenShown(chooser, [&] {
        folder = chooser->directory().absolutePath();
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (const auto* label = chooser->findChild<QLabel*>(name))
                labels.push_back(label->text());
        chooser->reject();
    });
    control<QPushButton>(options, "browseCallToPrayerButton")->click();
    EXPECT_EQ(folder.toStdString(), (dir / "sounds").string());
    // The file list in Persian, each column whole: the size reads "۴ بایت", not "4 bytes", and
    // is not cut in the middle.
    auto* files = chooser->findChild<QTreeView*>("treeView");
    ASSERT_NE(files, nullptr);
    EXPECT_NE(dynamic_cast<FileListDelegate*>(files->itemDelegate()), nullptr);
    const QString sizeText = fileSizeText(4);
    EXPECT_EQ(sizeText.toStdString(), "۴ بایت");
    EXPECT_GE(files->columnWidth(1), files->fontMetrics().horizontalAdvance(sizeText));
    EXPECT_EQ(chooser->layoutDirection(), Qt::RightToLeft);
    ASSERT_EQ(labels.size(), 3u);
    for (const QString& label : labels) EXPECT_TRUE(label.isRightToLeft()) << label.toStdString();
}

// What the file chooser says of a file, in Persian: its size, its kind and its date.
TEST(FileList, SizesKindsAndDatesInPersian) {
    const struct {
        qint64 bytes;
        const char* text;
    } kSizes[] = {{0, "۰ بایت"},          {1023, "۱۰۲۳ بایت"},    {1024, "۱ کیلوبایت"},
                  {4608, "۴٫۵ کیلوبایت"}, {20480, "۲۰ کیلوبایت"}, {3 << 20, "۳ مگابایت"}};
    for (const auto& c : kSizes) EXPECT_EQ(fileSizeText(c.bytes).toStdString(), c.text) << c.bytes;
    EXPECT_EQ(fileKindText(QFileInfo("/x/azan.mp3")).toStdString(), "صوت MP3");
    EXPECT_EQ(fileKindText(QFileInfo("/x/iran.ics")).toStdString(), "تقویم iCalendar");
    EXPECT_EQ(fileKindText(QFileInfo("/x/notes.txt")).toStdString(), "پروندهٔ TXT");
    EXPECT_EQ(fileKindText(QFileInfo(QDir::tempPath())).toStdString(), "پوشه");
    // 20 March 2024, 09:05 local time, is 1 Farvardin 1403.
    EXPECT_EQ(fileDateText(QDateTime(QDate(2024, 3, 20), QTime(9, 5))).toStdString(),
              "۱ فروردین ۱۴۰۳، ۰۹:۰۵");
    setShownDigits(Digits::latin);
    EXPECT_EQ(fileSizeText(4608).toStdString(), "4.5 کیلوبایت");
    setShownDigits(Digits::persian);
}

// The year of the ticked packages and the user's own events, for calendar programs: the user's
// own package is listed ticked and cannot be unticked.
TEST_F(Options, ExportsTheYearAsAnICalendarFile) {
    writePackage("a.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Alef'), "
                           "('CALENDAR', 'jal');"
                           "INSERT INTO events (name, holiday, month, day) VALUES "
                           "('Nowruz', 'y', 1, 1);");
    writePackage("b.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'Be'), "
                           "('CALENDAR', 'jal');"
                           "INSERT INTO events (name, holiday, month, day) VALUES "
                           "('Not ticked', 'y', 1, 2);");
    events::OwnEvent birthday;
    birthday.title = "Birthday";
    birthday.month = 7;
    birthday.day = 12;
    events::addOwnEvent(packages() / std::string(events::kOwnPackage), birthday);
    options.show();
    ASSERT_EQ(packageList()->count(), 3);
    const QListWidgetItem* own = packageList()->item(2);
    EXPECT_EQ(own->text().toStdString(), events::kOwnPackageName);
    EXPECT_EQ(own->checkState(), Qt::Checked);
    EXPECT_FALSE(own->flags() & Qt::ItemIsUserCheckable);
    packageList()->item(0)->setCheckState(Qt::Checked);

    auto* button = control<QPushButton>(options, "exportIcsBtn");
    EXPECT_EQ(button->text().toStdString(), "خروجی iCalendar…");
    auto* save = options.eventPackagesTab->icsChooser();
    save->setOption(QFileDialog::DontUseNativeDialog);
    const std::filesystem::path file = dir / "year.ics";
    whenShown(save, [&] {
        auto* name = save->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(QString::fromStdString(file.string()));
        static_cast<QDialog*>(save)->accept();
        if (save->isVisible()) save->reject(); // let the test fail rather than hang
    });
    button->click();
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(text.starts_with("BEGIN:VCALENDAR\r\n")) << text.substr(0, 40);
    EXPECT_NE(text.find("SUMMARY:Nowruz\r\n"), std::string::npos);
    EXPECT_NE(text.find("SUMMARY:Birthday\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Not ticked"), std::string::npos) << "an unticked package was written";
    EXPECT_NE(shownMessage("icsWritten"), nullptr);
}
