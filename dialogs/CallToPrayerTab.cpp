// SPDX-License-Identifier: GPL-3.0-or-later
#include "CallToPrayerTab.h"

#include "OptionsControls.h"
#include "Reported.h"
#include "Settings.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

using namespace optionControls;

// Builds the options page that picks which prayers have their call played and which sound file is
// used, and carries those choices to and from a Settings. The constructor makes the controls,
// fillFrom shows the stored values in them, and saveInto reads them back. Browsing changes only
// the text of the file field, so a newly chosen file reaches a Settings when saveInto is called.
CallToPrayerTab::CallToPrayerTab(QWidget* parent) : QWidget(parent) {
    setObjectName("callToPrayerTab");
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    callToPrayerTimesCaption =
        makeLabel(this, "callToPrayerTimesCaption",
                  "وقت‌هایی را که مایلید برایشان اذان پخش شود "
                  "انتخاب "
                  "کنید:",
                  true);
    page->addWidget(callToPrayerTimesCaption);
    constexpr std::array<const char*, 5> names = {"plAzanSobh", "plAzanDhohr", "plAzanAsr",
                                                  "plAzanMaghrib", "plAzanIsha"};
    // Addresses of the members, so that the loop sets the members themselves. One index serves
    // names, boxes and kPrayers: the three must keep the same order.
    std::array<QCheckBox**, 5> boxes = {&plAzanSobh, &plAzanDhohr, &plAzanAsr, &plAzanMaghrib,
                                        &plAzanIsha};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        *boxes[i] = makeCheck(this, names[i], kPrayers[i]);
        (*boxes[i])->setChecked(true);
        page->addWidget(*boxes[i]);
    }
    page->addSpacing(8);
    callToPrayerFileCaption =
        makeLabel(this, "callToPrayerFileCaption", "فایل صوتی که پخش می‌شود:");
    page->addWidget(callToPrayerFileCaption);
    callToPrayerFileEdit = makeEdit(this, "callToPrayerFileEdit", 198);
    // The path can't be typed: it comes from fillFrom or from the chooser.
    callToPrayerFileEdit->setReadOnly(true);
    browseCallToPrayerButton = new QPushButton("...", this);
    browseCallToPrayerButton->setObjectName("browseCallToPrayerButton");
    browseCallToPrayerButton->setFixedSize(23, 23);
    connect(browseCallToPrayerButton, &QPushButton::clicked, this,
            reported(this, &CallToPrayerTab::browseCallToPrayerFile));
    page->addLayout(rowOf(callToPrayerFileEdit, browseCallToPrayerButton));
    page->addStretch();
}

// The path shown is fileInUse, not s.azanFile. As saveInto stores the text shown, an untouched
// page writes fileInUse into azanFile.
void CallToPrayerTab::fillFrom(const Settings& s, const QString& fileInUse) {
    const std::array<QCheckBox*, 5> play = {plAzanSobh, plAzanDhohr, plAzanAsr, plAzanMaghrib,
                                            plAzanIsha};
    for (std::size_t i = 0; i < play.size(); ++i) play[i]->setChecked(s.playAzan[i]);
    callToPrayerFileEdit->setText(fileInUse);
}

// The boxes stand in the order fillFrom uses, so plAzanDhohr is playAzan[1] both ways; a change of
// order in one method must be made in the other.
void CallToPrayerTab::saveInto(Settings& s) const {
    const std::array<QCheckBox*, 5> play = {plAzanSobh, plAzanDhohr, plAzanAsr, plAzanMaghrib,
                                            plAzanIsha};
    for (std::size_t i = 0; i < play.size(); ++i) s.playAzan[i] = play[i]->isChecked();
    s.azanFile = callToPrayerFileEdit->text().toStdString();
}

// Made at the first call and reused after that; the window it is given as parent deletes it.
QFileDialog* CallToPrayerTab::callToPrayerChooser() {
    if (m_callToPrayerChooser) return m_callToPrayerChooser;
    // The options window's own, as a dialog of its window.
    m_callToPrayerChooser = new QFileDialog(window());
    m_callToPrayerChooser->setObjectName("callToPrayerChooser");
    m_callToPrayerChooser->setFileMode(QFileDialog::ExistingFile);
    m_callToPrayerChooser->setAcceptMode(QFileDialog::AcceptOpen);
    // The filter list shows "WAV" for "WAV (*.wav)".
    m_callToPrayerChooser->setOption(QFileDialog::HideNameFilterDetails);
    m_callToPrayerChooser->setNameFilters(
        {"همهٔ فایل‌های صوتی (*.mp3 *.wav *.wma)", "WAV (*.wav)", "WMA (*.wma)",
         "MP3 (*.mp3)"});
    m_callToPrayerChooser->setSizeGripEnabled(true);
    makePersianChooser(m_callToPrayerChooser);
    m_callToPrayerChooser->setWindowModality(Qt::WindowModal);
    return m_callToPrayerChooser;
}

void CallToPrayerTab::browseCallToPrayerFile() {
    QFileDialog* chooser = callToPrayerChooser();
    // The chooser is reused and would otherwise open with the filter picked last time.
    chooser->selectNameFilter(chooser->nameFilters().constFirst());
    // Where the file in use is, chosen: not the folder the program was started from.
    const QFileInfo current(callToPrayerFileEdit->text());
    // Only the folder has to exist, so a file since deleted still opens its old folder.
    if (!callToPrayerFileEdit->text().isEmpty() && current.absoluteDir().exists()) {
        chooser->setDirectory(current.absoluteDir());
        chooser->selectFile(current.fileName());
    }
    // Cancelling leaves the path as it was.
    if (chooser->exec() != QDialog::Accepted) return;
    const QStringList files = chooser->selectedFiles();
    if (!files.isEmpty())
        callToPrayerFileEdit->setText(QDir::toNativeSeparators(files.constFirst()));
}
