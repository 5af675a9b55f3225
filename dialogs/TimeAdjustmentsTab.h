// SPDX-License-Identifier: GPL-3.0-or-later
// The options' tab "تنظیم اوقات": the times' fine adjustments, the rule for fajr and isha in the
// short nights of high latitudes and the seven times' offsets in minutes.
#pragma once

#include <QWidget>

#include <array>

struct Settings;
class QComboBox;
class QLabel;
class QSpinBox;

class TimeAdjustmentsTab final : public QWidget {
    Q_OBJECT
public:
    explicit TimeAdjustmentsTab(QWidget* parent = nullptr);

    // A rule the list does not offer shows the first.
    void fillFrom(const Settings& s);
    void saveInto(Settings& s) const;

    QLabel* highLatitudeLbl = nullptr;
    QComboBox* highLatitudeCmb = nullptr; // in the order of HighLatitudeRule
    QLabel* offsetsLbl = nullptr;
    std::array<QSpinBox*, 7> offsetSpns{}; // minutes, -30..30, in the engine's order
};
