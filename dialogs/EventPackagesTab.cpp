// SPDX-License-Identifier: GPL-3.0-or-later
#include "EventPackagesTab.h"

#include "ICalendar.h"
#include "JalaliLib.h"
#include "OptionsControls.h"
#include "Reported.h"
#include "Settings.h"
#include "ShownText.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <stdexcept>

using namespace optionControls;

namespace {

// A package whose file name holds the separator of the active packages can never be one.
constexpr const char* kRenameNote = "نام فایل «|» دارد و باید تغییر کند";

} // namespace

// Lays out the tab with an empty list: rows appear only in fillFrom, and until one has finished
// saveInto changes nothing. m_folders is a reference, so the caller's vector must outlive the tab.
EventPackagesTab::EventPackagesTab(const std::vector<std::filesystem::path>& folders,
                                   QWidget* parent)
    : QWidget(parent), m_folders(folders) {
    setObjectName("eventPackagesTab");
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    packagesCaption = makeLabel(
        this, "packagesCaption",
        "از میان بسته‌های رویداد موجود، آن‌هایی را که "
        "مایلید "
        "در "
        "برنامه "
        "استفاده شوند انتخاب کنید:",
        true);
    page->addWidget(packagesCaption);
    packageList = new QListWidget(this);
    packageList->setObjectName("packageList");
    packageList->setFixedSize(223, 185);
    packageList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The lambda uses packageDetailsButton, which is made further down, so nothing may select a
    // row before that button exists.
    connect(packageList, &QListWidget::itemSelectionChanged, this,
            [this] { packageDetailsButton->setEnabled(!packageList->selectedItems().isEmpty()); });
    page->addWidget(packageList);
    packageDetailsButton = new QPushButton("درباره…", this);
    packageDetailsButton->setObjectName("packageDetailsButton");
    packageDetailsButton->setEnabled(false);
    exportIcsBtn = new QPushButton("خروجی iCalendar…", this);
    exportIcsBtn->setObjectName("exportIcsBtn");
    exportIcsBtn->setToolTip(
        "رویدادهای امسال از بسته‌های انتخاب‌شده و "
        "رویدادهای "
        "خودتان، "
        "برای "
        "برنامه‌های تقویم دیگر");
    connect(exportIcsBtn, &QPushButton::clicked, this,
            reported(this, &EventPackagesTab::exportYear));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(packageDetailsButton);
    buttons->addStretch();
    buttons->addWidget(exportIcsBtn);
    page->addLayout(buttons);
    page->addStretch();
}

void EventPackagesTab::fillFrom(const Settings& s) {
    // Names and rows are emptied together because the other methods use a row's number as the
    // index into m_packageFiles.
    m_packageFiles.clear();
    packageList->clear();
    packageDetailsButton->setEnabled(false);
    // Lowered before the folders are read: if fillPackageList throws, the flag stays false and
    // saveInto leaves the settings as they were.
    m_packagesListed = false;
    const std::vector<events::PackageRow> rows =
        events::fillPackageList(s.activePackages, m_folders);
    for (const events::PackageRow& package : rows) {
        const QString file = QString::fromStdString(package.fileName);
        // Greyed rows get their name here too; skipping one would shift the names of the rows
        // after it.
        m_packageFiles << file;
        auto* item = new QListWidgetItem(QString::fromStdString(package.displayName));
        if (package.fileName == events::kOwnPackage && package.error.empty()) {
            // The user's own events are always read: ticked, and not to be unticked.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // The tick is for show. Without ItemIsUserCheckable, saveInto and tickedPackages do
            // not count this row as ticked by the user.
            item->setCheckState(Qt::Checked);
        } else if (events::canBeActive(package.fileName) && package.error.empty()) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(package.active ? Qt::Checked : Qt::Unchecked);
        } else {
            // Greyed and without a box: it cannot be chosen. The file, and under it why.
            item->setText(file + '\n' +
                          (!events::canBeActive(package.fileName)
                               ? QString(kRenameNote)
                               : QString::fromStdString(package.error)));
            // No flags means the row can be neither selected nor ticked, and saveInto then takes
            // its state from the old settings.
            item->setFlags(Qt::NoItemFlags);
            item->setToolTip(item->text());
        }
        packageList->addItem(item);
    }
    // The current row and the selection are separate in Qt, so both are reset; the details button
    // then starts disabled.
    packageList->setCurrentRow(-1);
    packageList->clearSelection();
    packageDetailsButton->setEnabled(false);
    m_packagesListed = true;
}

void EventPackagesTab::saveInto(Settings& s) const {
    // The loop below visits only listed rows, so a name in the settings without a row would be
    // dropped. After an incomplete filling that would lose packages, hence the early return.
    if (!m_packagesListed) return;
    // Copied before the clearing, since rows without a box are looked up in the old value. With
    // "a|b|" in force, a now unticked and b greyed, the result is "b|".
    const std::string inForce = s.activePackages;
    s.activePackages.clear();
    for (int i = 0; i < packageList->count() && i < m_packageFiles.size(); ++i) {
        const QListWidgetItem* item = packageList->item(i);
        const std::string file = m_packageFiles[i].toStdString();
        // The flag decides, not the check state: the user's own package looks ticked but has no
        // box, so it too follows the old settings. The & binds tighter than the ?:, so the whole
        // flag test is the condition.
        const bool chosen = item->flags() & Qt::ItemIsUserCheckable
                                ? item->checkState() == Qt::Checked
                                : events::isActivePackage(file, inForce);
        if (chosen) s.activePackages += file + "|";
    }
}

std::optional<events::PackageInfo> EventPackagesTab::chosenPackage() const {
    // A current row can remain without being selected, so both are checked before the name is
    // looked up.
    const int row = packageList->currentRow();
    if (row < 0 || row >= m_packageFiles.size() || packageList->selectedItems().isEmpty())
        return std::nullopt;
    return events::readPackageInfo(m_packageFiles[row].toStdString(), m_folders);
}

// Unlike saveInto, this counts only rows with a box that are ticked now: ticked a and c around an
// unticked b give "a|c|". Greyed rows and the user's own package are left out.
std::string EventPackagesTab::tickedPackages() const {
    std::string active;
    for (int i = 0; i < packageList->count() && i < m_packageFiles.size(); ++i) {
        const QListWidgetItem* item = packageList->item(i);
        if (item->flags() & Qt::ItemIsUserCheckable && item->checkState() == Qt::Checked)
            active += m_packageFiles[i].toStdString() + "|";
    }
    return active;
}

QFileDialog* EventPackagesTab::icsChooser() {
    // Made once and owned by window(). That is the options window only if the tab already sits in
    // it at the first call; otherwise the parent would be whatever is topmost then.
    if (m_icsChooser) return m_icsChooser;
    // The options window's own, as a dialog of its window that blocks it alone.
    m_icsChooser = new QFileDialog(window());
    m_icsChooser->setObjectName("icsChooser");
    m_icsChooser->setFileMode(QFileDialog::AnyFile);
    m_icsChooser->setAcceptMode(QFileDialog::AcceptSave);
    m_icsChooser->setNameFilters({"iCalendar (*.ics)"});
    m_icsChooser->setDefaultSuffix("ics");
    makePersianChooser(m_icsChooser);
    m_icsChooser->setWindowModality(Qt::WindowModal);
    return m_icsChooser;
}

void EventPackagesTab::exportYear() {
    // Read once before the chooser opens, so the suggested name, the events and the closing
    // message agree even if the year turns while it waits.
    const int year = todayJalali().year;
    QFileDialog* chooser = icsChooser();
    // The chooser is kept between exports and would otherwise open at its last folder and name.
    chooser->setDirectory(QDir::home());
    chooser->selectFile(QString("iran-%1.ics").arg(year));
    if (chooser->exec() != QDialog::Accepted || chooser->selectedFiles().isEmpty()) return;
    const QString file = chooser->selectedFiles().constFirst();
    // The packages ticked now, whether or not saved yet: what the user sees is what is written.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const std::string text =
        events::yearCalendar(year, tickedPackages(), m_folders,
                             {now.date().year(), now.date().month(), now.date().day(),
                              now.time().hour(), now.time().minute(), now.time().second()});
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile out(file);
    // The order matters: commit is reached only after a successful open and a write of the full
    // byte count. A short write or -1 ends in the throw, and the destructor discards the temporary
    // file.
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !out.commit())
        throw std::runtime_error((file + ": " + out.errorString()).toStdString());
    // Both values go into one arg call, so a "%1" inside the file name is not replaced in turn.
    // The U+200E marks keep the path left to right within the Persian text.
    auto* done = new QMessageBox(QMessageBox::Information, QStringLiteral("Daylune"),
                                 QString("رویدادهای سال %1 در این پرونده نوشته شد:\n\u200E%2\u200E")
                                     .arg(shownNumber(year), file),
                                 QMessageBox::Ok, window());
    done->setObjectName("icsWritten");
    done->setAttribute(Qt::WA_DeleteOnClose);
    // open returns at once, so the box must live on the heap and delete itself when closed.
    done->open();
}
