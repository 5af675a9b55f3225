// SPDX-License-Identifier: GPL-3.0-or-later
// The location search window, opened modally by the options dialog's magnifier button: a place
// name goes to the geocoding service of the settings file, or without one to the place list that
// ships with Daylune; the matches are listed with their longitude and latitude, and "تنظیم"
// copies the chosen row's coordinates into the options dialog (nothing is saved here).
//
// The window lives for the whole run, so the text, the echoed name and the rows of the last
// search are still there when it is opened again. A failed search keeps them too.
#pragma once

#include "KeptDialog.h"
#include "LocationSearch.h"

#include <filesystem>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class LocationSearchDialog final : public KeptDialog {
    Q_OBJECT
public:
    // The geocoding service is read from `settingsFile` at every search.
    explicit LocationSearchDialog(std::filesystem::path settingsFile, QWidget* parent = nullptr);

    void searchClick();
    void setPlaceClick();

    // Cancel, Escape and the close box also end a search that is waiting.
    void reject() override;

    QLabel* locationLbl = nullptr;
    QLineEdit* locationEdt = nullptr;
    QPushButton* searchButton = nullptr;
    QLabel* resultsLbl = nullptr;
    QLabel* searchTag = nullptr;
    QTableWidget* resultList = nullptr;
    QPushButton* setPlaceButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // The search with its time and size limits, and the place list it falls back on.
    places::LocationSearch locationSearch;

signals:
    // "تنظیم": the chosen row's coordinates, in the user's regional format, and its name as a
    // heading shows it.
    void placeChosen(const QString& longitude, const QString& latitude, const QString& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRows(const places::GeocoderAnswer& answer);
    void setSearching(bool searching);
    // "تنظیم" is for a chosen row: enabled while one is selected and no search runs.
    void enableSetPlaceButton();

    std::filesystem::path m_settingsFile;
};

// The one location search window of the program.
extern LocationSearchDialog* theLocationSearch;
