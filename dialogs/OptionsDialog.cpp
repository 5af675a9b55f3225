// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsDialog.h"

#include "CallToPrayerTab.h"
#include "DisplayTab.h"
#include "EventPackagesTab.h"
#include "EventsDB.h"
#include "Faces.h"
#include "LocationSearchDialog.h"
#include "PackageInfoDialog.h"
#include "PlaceAndMethodTab.h"
#include "PrayTimeLib.h"
#include "PrayerNoticesTab.h"
#include "Reported.h"
#include "Settings.h"
#include "ShownText.h"
#include "TabRows.h"
#include "TimeAdjustmentsTab.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>

#include <optional>

OptionsDialog* theOptions = nullptr;

namespace {

// Said once, when a save takes the geocoding key in the settings file away from other users.
constexpr const char* kMadePrivate = "فایل تنظیمات کلید سرویس جستجوی مکان را دارد و کاربران دیگر "
                                     "این رایانه می‌توانستند آن را "
                                     "بخوانند. از این پس فقط شما به این فایل دسترسی دارید.";

} // namespace

OptionsDialog::OptionsDialog(const Settings& inForce, std::filesystem::path settingsFile,
                             QWidget* parent)
    : KeptDialog(parent), packageFolders(events::packageFolders()), m_settings(inForce),
      m_settingsFile(std::move(settingsFile)) {
    setObjectName("options");
    setWindowTitle("تنظیمات");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(305, 381);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));

    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    // Made before the pages: the headers come first in the Tab order.
    m_tabHeaders = new TabRows(tabs, this);
    m_tabHeaders->setObjectName("tabHeaders");
    // Each page made in the tab widget, so that its controls measure themselves in the dialog's
    // font, and in the order of the tabs, which is the order of the Tab key.
    placeAndMethodTab = new PlaceAndMethodTab(tabs);
    tabs->addTab(placeAndMethodTab, "محاسبات");
    prayerNoticesTab = new PrayerNoticesTab(tabs);
    tabs->addTab(prayerNoticesTab, "اعلام اوقات شرعی");
    callToPrayerTab = new CallToPrayerTab(tabs);
    tabs->addTab(callToPrayerTab, "پخش اذان");
    displayTab = new DisplayTab(tabs);
    tabs->addTab(displayTab, "تنظیمات برنامه");
    eventPackagesTab = new EventPackagesTab(packageFolders, tabs);
    tabs->addTab(eventPackagesTab, "رویدادها");
    timeAdjustmentsTab = new TimeAdjustmentsTab(tabs);
    tabs->addTab(timeAdjustmentsTab, "تنظیم اوقات");
    // The six captions do not fit on one row of 289 pixels.
    m_tabHeaders->place(QRect(8, 8, 289, 334));

    latEdt = placeAndMethodTab->latEdt;
    lngEdt = placeAndMethodTab->lngEdt;
    tzEdt = placeAndMethodTab->tzEdt;
    praytimeMtd = placeAndMethodTab->praytimeMtd;
    findPlaceButton = placeAndMethodTab->findPlaceButton;
    connect(findPlaceButton, &QToolButton::clicked, this,
            reported(this, &OptionsDialog::findPlace));
    connect(eventPackagesTab->packageDetailsButton, &QPushButton::clicked, this,
            reported(this, &OptionsDialog::showPackageDetails));

    okBtn = new QPushButton("ذخیره", this);
    okBtn->setObjectName("okBtn");
    okBtn->setGeometry(222, 350, 75, 25);
    okBtn->setDefault(true);
    cancelBtn = new QPushButton("لغو", this);
    cancelBtn->setObjectName("cancelBtn");
    cancelBtn->setGeometry(141, 350, 75, 25);
    connect(okBtn, &QPushButton::clicked, this, reported(this, &OptionsDialog::save));
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

OptionsDialog::~OptionsDialog() {
    // Made by this dialog, they go with it: their references first.
    if (theLocationSearch == m_madeSearch) theLocationSearch = nullptr;
    if (thePackageInfo == m_madePackageInfo) thePackageInfo = nullptr;
}

LocationSearchDialog* OptionsDialog::locationSearch() {
    if (!theLocationSearch) {
        m_madeSearch = new LocationSearchDialog(m_settingsFile, this);
        theLocationSearch = m_madeSearch;
    }
    connect(theLocationSearch, &LocationSearchDialog::placeChosen, placeAndMethodTab,
            &PlaceAndMethodTab::setPlace, Qt::UniqueConnection);
    return theLocationSearch;
}

PackageInfoDialog* OptionsDialog::packageInformation() {
    if (!thePackageInfo) {
        m_madePackageInfo = new PackageInfoDialog(this);
        thePackageInfo = m_madePackageInfo;
    }
    return thePackageInfo;
}

void OptionsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        runReported(this, &OptionsDialog::fillTabs);
        // Each showing begins where the typing goes: the first control of the page shown.
        m_tabHeaders->focusPage();
    }
}

void OptionsDialog::fillTabs() {
    const Settings& s = m_settings;
    // The number boxes show, and the texts say their numbers in, the digits in force.
    setLocale(numberLocale());
    placeAndMethodTab->fillFrom(s);
    prayerNoticesTab->fillFrom(s);
    callToPrayerTab->fillFrom(s, QString::fromStdString(s.azanFile));
    displayTab->fillFrom(s);
    timeAdjustmentsTab->fillFrom(s);
    // Last: a package folder that cannot be listed throws, with every other tab filled.
    eventPackagesTab->fillFrom(s);
}

void OptionsDialog::save() {
    // Every tab writes into the copy before anything is written: a number that does not convert
    // stops the save with the file, the start entry and the settings in force as they were.
    Settings s = m_settings;
    placeAndMethodTab->saveInto(s);
    prayerNoticesTab->saveInto(s);
    callToPrayerTab->saveInto(s);
    displayTab->saveInto(s);
    eventPackagesTab->saveInto(s);
    timeAdjustmentsTab->saveInto(s);

    // The manual method's angles are written while it is chosen; with another method the file
    // keeps those it had.
    const bool madePrivate = writeSettings(m_settingsFile, s, s.prayMethod == kManualMethod);
    displayTab->saveStartAtLogin();
    emit settingsSaved();
    accept();
    if (madePrivate) {
        // Once: from now on the file is the user's alone.
        auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Daylune"),
                                    QString::fromUtf8(kMadePrivate), QMessageBox::Ok);
        box->setObjectName("settingsMadePrivate");
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setLayoutDirection(Qt::RightToLeft);
        box->show();
    }
}

void OptionsDialog::modalToThis(QDialog* dialog) {
    // A dialog of the program's own (made apart from this one) becomes this one's, so that its
    // modality blocks this window alone and not the tray icon, the month view or the details.
    if (dialog->parentWidget() != this) dialog->setParent(this, dialog->windowFlags());
    dialog->setWindowModality(Qt::WindowModal);
}

void OptionsDialog::findPlace() {
    LocationSearchDialog* search = locationSearch();
    modalToThis(search);
    search->exec();
}

void OptionsDialog::showPackageDetails() {
    const std::optional<events::PackageInfo> info = eventPackagesTab->chosenPackage();
    if (!info) return;
    PackageInfoDialog* packageInfo = packageInformation();
    packageInfo->fillFrom(*info);
    modalToThis(packageInfo);
    packageInfo->exec();
}
