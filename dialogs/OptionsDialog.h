// SPDX-License-Identifier: GPL-3.0-or-later
// The options dialog: every setting of the program in five tabs. It holds no settings of its
// own: each showing copies the main window's settings into the controls, and the save writes
// the controls to the settings file in one step, sets or clears the start-with-the-desktop
// entry and has the main window load the file again, so that the save takes effect at once.
// It is not modal: the tray, the month view and the alarms keep running while it is open.
#pragma once

#include "KeptDialog.h"

#include <QStringList>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

class ProgramHub;
class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TabRows;
class PackageInfoDialog;
class LocationSearchDialog;

class OptionsDialog final : public KeptDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(ProgramHub& program, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    void FormShow();
    void praytimeMtdChange();
    void okBtnClick();
    void cancelBtnClick();
    void Button3Click();
    void BitBtn1Click();
    void activeEventsClick();
    void eventDBDetailsClick();
    // Writes this year's events of the ticked packages and the user's own as an iCalendar
    // file, chosen in SaveIcs.
    void exportIcsBtnClick();

    // The package file names, one per row of activeEvents, in the same order.
    QStringList packageFiles;
    // Where the packages are looked for; events::packageFolders() unless a test says otherwise.
    std::vector<std::filesystem::path> packageFolders;

    QTabWidget* PageControl1 = nullptr;
    QPushButton* okBtn = nullptr;
    QPushButton* cancelBtn = nullptr;

    QWidget* TabSheet1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* latitudeLbl = nullptr;
    QLineEdit* latEdt = nullptr;
    QLabel* longitudeLbl = nullptr;
    QLineEdit* lngEdt = nullptr;
    QLabel* timeZoneLbl = nullptr;
    QLineEdit* tzEdt = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* timeZoneNoteLbl = nullptr;
    QToolButton* BitBtn1 = nullptr;
    QLabel* Label15 = nullptr;
    QComboBox* praytimeMtd = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QWidget* mtdParamPnl = nullptr;
    QLabel* sobhAngleLbl = nullptr;
    QLineEdit* sobhAngle = nullptr;
    QLabel* maghribAngleLbl = nullptr;
    QLineEdit* maghribAngle = nullptr;
    QLabel* ishaAngleLbl = nullptr;
    QLineEdit* ishaAngle = nullptr;
    QLabel* Label19 = nullptr;
    QRadioButton* asrMtdShafeie = nullptr;
    QRadioButton* asrMtdHanafi = nullptr;

    QWidget* TabSheet2 = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* prNotifySobh = nullptr;
    QCheckBox* prNotifyDhohr = nullptr;
    QCheckBox* prNotifyAsr = nullptr;
    QCheckBox* prNotifyMaghrib = nullptr;
    QCheckBox* prNotifyIsha = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* notificationMsgEdt = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* reminderLbl = nullptr;
    QSpinBox* reminderSpn = nullptr; // 0..60 minutes before each prayer; 0 none
    // Where the notices show: the desktop's notifications (0) or the program's own window (1).
    QLabel* noticesShownLbl = nullptr;
    QComboBox* noticesShownCmb = nullptr;

    QWidget* TabSheet3 = nullptr;
    QLabel* Label9 = nullptr;
    QCheckBox* plAzanSobh = nullptr;
    QCheckBox* plAzanDhohr = nullptr;
    QCheckBox* plAzanAsr = nullptr;
    QCheckBox* plAzanMaghrib = nullptr;
    QCheckBox* plAzanIsha = nullptr;
    QLabel* Label10 = nullptr;
    QLineEdit* AzanSound = nullptr;
    QPushButton* Button3 = nullptr;

    QWidget* TabSheet4 = nullptr;
    QLabel* Label13 = nullptr;
    QRadioButton* tryDispJ = nullptr;
    QRadioButton* tryDispH = nullptr;
    QRadioButton* tryDispG = nullptr;
    QLabel* hijriCalendarLbl = nullptr;
    QComboBox* hijriCalendarCmb = nullptr; // Iran's table, or the arithmetical calendar
    QLabel* hijriCorrectionLbl = nullptr;
    QSpinBox* hijriCorrectionSpn = nullptr; // -2..2 days
    // Latin digits in the program's Persian texts instead of Persian ones.
    QCheckBox* latinDigitsChk = nullptr;
    QCheckBox* autoStartUp = nullptr;
    QLabel* autoStartNote = nullptr; // shown where the desktop starts nothing at login

    QWidget* TabSheet5 = nullptr;
    QLabel* Label14 = nullptr;
    QListWidget* activeEvents = nullptr;
    QPushButton* eventDBDetails = nullptr;
    QPushButton* exportIcsBtn = nullptr;

    // The times' fine adjustments: the high-latitude rule and the seven offsets.
    QWidget* TabSheet6 = nullptr;
    QLabel* highLatitudeLbl = nullptr;
    QComboBox* highLatitudeCmb = nullptr; // in the order of HighLatitudeRule
    QLabel* offsetsLbl = nullptr;
    std::array<QSpinBox*, 7> offsetSpns{}; // minutes, -30..30, in the engine's order

    // The file choosers of the sound (OpenMp3) and of the iCalendar export (SaveIcs), made at
    // their first use: Qt's file dialog reads the folder, the file types and their icons, some
    // 2 MB and a thread that the program's start does not need.
    QFileDialog* openMp3();
    QFileDialog* saveIcs();

    // The location search and the package information, made the first time they are asked for
    // (unless the program made them already) and kept as this dialog's; a place chosen in the
    // search comes into this dialog's coordinates.
    LocationSearchDialog* locationSearch();
    PackageInfoDialog* packageInformation();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QFileDialog* m_openMp3 = nullptr;
    QFileDialog* m_saveIcs = nullptr;
    // The file names of the ticked rows of activeEvents, each followed by "|".
    std::string tickedPackages() const;
    void FormCreate();
    void buildCalculations();
    void buildNotifications();
    void buildAzan();
    void buildProgram();
    void buildEvents();
    void buildAdjustments();
    void fillPackageList();
    void modalToThis(QDialog* dialog);
    // A place chosen in the location search, whose method the options then propose.
    void setPlace(const QString& longitude, const QString& latitude, const QString& name);

    TabRows* m_tabRows = nullptr;
    // The name of the place shown, for printed timetables; emptied when the coordinates are typed.
    std::string m_placeName;
    // False while the package list has not been read in full (a folder that cannot be listed).
    bool m_packagesListed = false;
    ProgramHub& m_program;
    LocationSearchDialog* m_madeSearch = nullptr;
    PackageInfoDialog* m_madePackageInfo = nullptr;
};

// The one options dialog of the program.
extern OptionsDialog* theOptions;
