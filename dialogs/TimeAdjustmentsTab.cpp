// SPDX-License-Identifier: GPL-3.0-or-later
#include "TimeAdjustmentsTab.h"

#include "OptionsControls.h"
#include "Settings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace optionControls;

namespace {

// In the order of HighLatitudeRule.
constexpr std::array<const char*, 3> kHighLatitudeRules = {"نیمهٔ شب", "یک‌هفتم شب",
                                                           "سهم زاویه از شب"};

// The seven times' titles in the engine's order, as the day details show them.
constexpr std::array<const char*, 7> kTimeTitles = {"فجر",        "طلوع آفتاب", "ظهر", "عصر",
                                                    "غروب آفتاب", "مغرب",       "عشا"};

} // namespace

TimeAdjustmentsTab::TimeAdjustmentsTab(QWidget* parent) : QWidget(parent) {
    setObjectName("timeAdjustmentsTab");
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(8, 8, 8, 8);
    page->setSpacing(4);
    highLatitudeLbl =
        makeLabel(this, "highLatitudeLbl",
                  "فجر و عشا در شب‌های کوتاه عرض‌های بالا:", true);
    page->addWidget(highLatitudeLbl);
    highLatitudeCmb = new QComboBox(this);
    highLatitudeCmb->setObjectName("highLatitudeCmb");
    for (const char* rule : kHighLatitudeRules) highLatitudeCmb->addItem(rule);
    page->addWidget(highLatitudeCmb);
    page->addSpacing(6);
    offsetsLbl = makeLabel(
        this, "offsetsLbl",
        "جابه‌جایی هر وقت به دقیقه، برای هماهنگی با جدول "
        "شهر "
        "یا "
        "مسجد:",
        true);
    page->addWidget(offsetsLbl);
    // Two columns of label and box, the seven times in reading order.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    for (std::size_t i = 0; i < offsetSpns.size(); ++i) {
        QLabel* title = makeLabel(this, "", kTimeTitles[i]);
        QSpinBox* box = new QSpinBox(this);
        box->setObjectName(QString("offsetSpn%1").arg(i));
        box->setRange(-kMaxOffsetMinutes, kMaxOffsetMinutes);
        title->setBuddy(box);
        offsetSpns[i] = box;
        // Column 2 keeps the pairs apart.
        const int r = static_cast<int>(i / 2), c = static_cast<int>(i % 2) * 3;
        grid->addWidget(title, r, c);
        grid->addWidget(box, r, c + 1);
    }
    grid->setColumnMinimumWidth(2, 16);
    grid->setColumnStretch(5, 1);
    page->addLayout(grid);
    page->addStretch();
}

void TimeAdjustmentsTab::fillFrom(const Settings& s) {
    highLatitudeCmb->setCurrentIndex(
        s.highLatitudeRule < kHighLatitudeRules.size() ? int(s.highLatitudeRule) : 0);
    for (std::size_t i = 0; i < offsetSpns.size(); ++i) offsetSpns[i]->setValue(s.timeOffsets[i]);
}

void TimeAdjustmentsTab::saveInto(Settings& s) const {
    s.highLatitudeRule = static_cast<std::uint16_t>(std::max(0, highLatitudeCmb->currentIndex()));
    for (std::size_t i = 0; i < offsetSpns.size(); ++i) s.timeOffsets[i] = offsetSpns[i]->value();
}
