// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocationSearchDialog.h"

#include "Faces.h"
#include "IniFile.h"
#include "OwnDirection.h"
#include "RegionalSettings.h"
#include "Reported.h"
#include "ShownText.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

LocationSearchDialog* theLocationSearch = nullptr;

namespace {

// An answer without a place: the table alone would just be empty.
constexpr std::string_view kNothingFound = "مکانی با این نام پیدا نشد.";

// A plain message with one OK button. Shown without a loop of its own, so that a test (and the
// program's timers) go on while it waits; it is modal all the same.
void showMessage(QWidget* parent, std::string_view text) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, "Daylune",
                                QString::fromUtf8(text.data(), qsizetype(text.size())),
                                QMessageBox::Ok, parent);
    box->setObjectName("searchMessage");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->show();
}

// The service named in the settings file. A file that cannot be read names none, as it counts
// as empty for the whole program (the user heard of it at start): the place list answers.
places::GeocoderSettings serviceOf(const std::filesystem::path& settingsFile) {
    try {
        return places::readGeocoderSettings(settingsFile);
    } catch (const std::runtime_error&) {
        return {};
    }
}

// A service writes its coordinates with a point; the options dialog reads the user's regional
// format, so the number is written again in that format. A text that is no number is copied as
// it is, and the options dialog's save then names it.
QString inRegionalFormat(const QString& text) {
    const std::optional<double> value = parseIniReal(text.toStdString(), ".");
    if (!value) return text;
    return shown(formatIniReal(*value, platform::decimalSeparator()));
}

QTableWidgetItem* cell(const std::string& text) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A coordinate as the service wrote it, shown in the program's digits.
QTableWidgetItem* coordinateCell(const std::string& text) {
    QTableWidgetItem* item = cell(text);
    item->setData(Qt::UserRole, QString::fromStdString(text));
    item->setText(signedNumberText(text));
    return item;
}

// What the search asks, named in the title: the service of the settings, by its host, or the
// place list that ships with Daylune.
QString searchTitle(const places::GeocoderSettings& service) {
    if (service.host.empty())
        return "جستجوی موقعیت جغرافیایی در فهرست مکان‌ها";
    // The host is a left-to-right run inside a right-to-left title: isolated, it reads as written.
    return "جستجوی موقعیت جغرافیایی در " + QString(QChar(0x2066)) +
           QString::fromStdString(service.host) + QChar(0x2069);
}

} // namespace

LocationSearchDialog::LocationSearchDialog(std::filesystem::path settingsFile, QWidget* parent)
    : KeptDialog(parent), m_settingsFile(std::move(settingsFile)) {
    setObjectName("locationSearch");
    setWindowTitle(searchTitle({}));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(393, 198);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));

    locationLbl = new QLabel("نام مکان شما:", this);
    locationLbl->setObjectName("locationLbl");
    locationEdt = new QLineEdit(this);
    locationEdt->setObjectName("locationEdt");
    locationEdt->setFixedWidth(197);
    searchButton = new QPushButton("جستجو", this);
    searchButton->setObjectName("searchButton");
    searchButton->setDefault(true);
    connect(searchButton, &QPushButton::clicked, this,
            reported(this, &LocationSearchDialog::searchClick));

    resultsLbl = new QLabel("نتایج جستجو:", this);
    resultsLbl->setObjectName("resultsLbl");
    searchTag = new QLabel(this);
    searchTag->setObjectName("searchTag");
    searchTag->setTextFormat(Qt::PlainText);

    resultList = new QTableWidget(0, 3, this);
    // Tab leaves the table for the buttons; the arrows move among its rows.
    resultList->setTabKeyNavigation(false);
    resultList->setObjectName("resultList");
    resultList->setFixedSize(377, 105);
    resultList->setHorizontalHeaderLabels({"آدرس کامل", "طول", "عرض"});
    // The style's minimum would make the two narrow columns wider than the list has room for.
    resultList->horizontalHeader()->setMinimumSectionSize(20);
    // The coordinates whole, "-179.12345" with the cell's margins; the address has the rest of
    // the 355 pixels the three columns had.
    const int coordinate = std::max(
        55, resultList->fontMetrics().horizontalAdvance(QStringLiteral("-179.12345")) + 2 * 6);
    resultList->setColumnWidth(0, 355 - 2 * coordinate);
    resultList->setColumnWidth(1, coordinate);
    resultList->setColumnWidth(2, coordinate);
    resultList->setItemDelegate(new OwnDirectionDelegate(resultList));
    resultList->verticalHeader()->hide();
    resultList->verticalHeader()->setDefaultSectionSize(18);
    resultList->horizontalHeader()->setHighlightSections(false);
    resultList->setShowGrid(true);
    resultList->setSelectionBehavior(QAbstractItemView::SelectRows);
    resultList->setSelectionMode(QAbstractItemView::SingleSelection);
    resultList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultList->setWordWrap(false);
    resultList->viewport()->setCursor(Qt::PointingHandCursor);

    setPlaceButton = new QPushButton("تنظیم", this);
    setPlaceButton->setObjectName("setPlaceButton");
    setPlaceButton->setAutoDefault(false);
    connect(setPlaceButton, &QPushButton::clicked, this, [this] {
        setPlaceClick();
        accept();
    });
    // Nothing to set until a row is chosen.
    setPlaceButton->setEnabled(false);
    connect(resultList, &QTableWidget::itemSelectionChanged, this,
            &LocationSearchDialog::enableSetPlaceButton);
    cancelButton = new QPushButton("لغو", this);
    cancelButton->setObjectName("cancelButton");
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &LocationSearchDialog::reject);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 6);
    page->setSpacing(5);
    auto* search = new QHBoxLayout;
    search->addWidget(locationLbl);
    search->addWidget(locationEdt);
    search->addWidget(searchButton);
    search->addStretch();
    page->addLayout(search);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(4);
    heading->addWidget(resultsLbl);
    heading->addWidget(searchTag, 1);
    page->addLayout(heading);
    page->addWidget(resultList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(setPlaceButton);
    buttons->addWidget(cancelButton);
    page->addLayout(buttons);
}

void LocationSearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) setWindowTitle(searchTitle(serviceOf(m_settingsFile)));
}

void LocationSearchDialog::searchClick() {
    if (locationSearch.busy()) return;
    const std::string text = locationEdt->text().toStdString();
    const places::GeocoderSettings service =
        text.empty() ? places::GeocoderSettings{} : serviceOf(m_settingsFile);

    // The window keeps painting while the service answers; only what would start another
    // search or use the rows waits.
    setSearching(true);
    const auto done = qScopeGuard([this] { setSearching(false); });
    const places::SearchResult result = locationSearch.run(text, service);
    if (result.status == places::SearchStatus::Found) showRows(result.answer);
    if (const auto message = places::statusMessage(result.status))
        showMessage(this, *message);
    else if (result.status == places::SearchStatus::Found && result.answer.rows.empty())
        showMessage(this, kNothingFound);
}

void LocationSearchDialog::setPlaceClick() {
    const QModelIndexList selected = resultList->selectionModel()->selectedRows();
    if (selected.isEmpty()) return;
    const int row = selected.constFirst().row();
    const QString address = resultList->item(row, 0)->text();
    emit placeChosen(inRegionalFormat(resultList->item(row, 1)->data(Qt::UserRole).toString()),
                     inRegionalFormat(resultList->item(row, 2)->data(Qt::UserRole).toString()),
                     QString::fromStdString(places::placeNameOf(address.toStdString())));
}

void LocationSearchDialog::reject() {
    locationSearch.abort();
    QDialog::reject();
}

void LocationSearchDialog::showRows(const places::GeocoderAnswer& answer) {
    searchTag->setText(QString::fromStdString(answer.name));
    resultList->clearSelection();
    resultList->setRowCount(0);
    resultList->setRowCount(int(answer.rows.size()));
    for (int i = 0; i < int(answer.rows.size()); ++i) {
        const places::PlaceRow& place = answer.rows[std::size_t(i)];
        resultList->setItem(i, 0, cell(place.address));
        resultList->setItem(i, 1, coordinateCell(place.longitude));
        resultList->setItem(i, 2, coordinateCell(place.latitude));
    }
}

void LocationSearchDialog::enableSetPlaceButton() {
    setPlaceButton->setEnabled(resultList->isEnabled() &&
                               !resultList->selectionModel()->selectedRows().isEmpty());
}

void LocationSearchDialog::setSearching(bool searching) {
    for (QWidget* w : {static_cast<QWidget*>(locationEdt), static_cast<QWidget*>(searchButton),
                       static_cast<QWidget*>(resultList)})
        w->setEnabled(!searching);
    enableSetPlaceButton();
    if (searching)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}
