// SPDX-License-Identifier: GPL-3.0-or-later
// The options' first tab, "محاسبات": where the times are computed for (the coordinates, the
// time zone, the place's name) and how (the method, the manual method's angles, the asr rule).
//
//     tab->fillFrom(settingsInForce);   // each showing
//     tab->saveInto(s);                 // throws at a number that cannot be saved
#pragma once

#include <QWidget>

#include <array>
#include <string>

struct Settings;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

class PlaceAndMethodTab final : public QWidget {
    Q_OBJECT
public:
    explicit PlaceAndMethodTab(QWidget* parent = nullptr);

    void fillFrom(const Settings& s);
    // Every number is read before anything is written into `s`; one that does not read, or one
    // that can be no place, zone or angle, throws a std::runtime_error that names its box, and
    // `s` is as it was. The manual method's angles are read only while that method is chosen.
    void saveInto(Settings& s) const;

    // A place chosen in the location search: its coordinates, its name, and the method of its
    // country proposed (the user may still pick another before saving). The method stays as it
    // was when the place list cannot say.
    void setPlace(const QString& longitude, const QString& latitude, const QString& name);

    QLabel* calculationsCaption = nullptr;
    QLabel* latitudeLbl = nullptr;
    QLineEdit* latEdt = nullptr;
    QLabel* longitudeLbl = nullptr;
    QLineEdit* lngEdt = nullptr;
    // The magnifier: the location search, which the dialog opens.
    QToolButton* findPlaceButton = nullptr;
    QLabel* timeZoneLbl = nullptr;
    QLineEdit* tzEdt = nullptr;
    QLabel* timeZoneNoteCaption = nullptr;
    QLabel* timeZoneNoteLbl = nullptr;
    QLabel* methodCaption = nullptr;
    QComboBox* praytimeMtd = nullptr;
    QGroupBox* methodParametersGroup = nullptr;
    QWidget* manualAnglesPanel = nullptr; // shown for the manual method alone
    QLabel* sobhAngleLbl = nullptr;
    QLineEdit* sobhAngle = nullptr;
    QLabel* maghribAngleLbl = nullptr;
    QLineEdit* maghribAngle = nullptr;
    QLabel* ishaAngleLbl = nullptr;
    QLineEdit* ishaAngle = nullptr;
    QLabel* asrMethodCaption = nullptr;
    QRadioButton* asrMtdShafeie = nullptr;
    QRadioButton* asrMtdHanafi = nullptr;

private:
    // The manual method alone has angles to edit; those shown are the ones in force.
    void showAnglesOfMethod();

    // The name of the place shown, for printed timetables; emptied when the coordinates are typed.
    std::string m_placeName;
    // The manual method's angles in force (fajr, maghrib, isha), as the last filling gave them.
    std::array<double, 3> m_anglesInForce{};
};
