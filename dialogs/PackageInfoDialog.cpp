// SPDX-License-Identifier: GPL-3.0-or-later
#include "PackageInfoDialog.h"

#include "EventsDB.h"
#include "Faces.h"
#include "ShownText.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// Lays out a fixed-size, right-to-left window of caption and value rows, then fills the values
// from one package's description. The constructor builds every label once and leaves the values
// blank. fillFrom() replaces all of the value texts together, so one dialog can serve package
// after package. The global pointer starts null, so a dialog must be assigned to it before
// anything is called through it.
PackageInfoDialog* thePackageInfo = nullptr;

namespace {

constexpr int kPanelWidth = 361;
constexpr int kValueWidth = 265;
constexpr int kRowHeight = 20;

// An absent value becomes a null QString, which a label shows as blank, so fillFrom() needs no
// test for each key.
QString textOf(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

PackageInfoDialog::PackageInfoDialog(QWidget* parent) : KeptDialog(parent) {
    setObjectName("packageInfo");
    setWindowTitle("دربارهٔ بستهٔ رویدادها");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The width is the panel's 361 plus a margin of 8 at each side; changing kPanelWidth means
    // changing this too.
    setFixedSize(377, 312);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));

    infoFrame = new QFrame(this);
    infoFrame->setObjectName("infoFrame");
    infoFrame->setGeometry(8, 8, kPanelWidth, 265);
    infoFrame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    infoFrame->setLineWidth(1);

    const QFont bold = interfaceFont(11, true);
    // Caption at the right, value at the left; rows top to bottom.
    int top = 10;
    // Takes the label members by reference because it creates the labels and stores them there.
    // Each call moves `top` down by the row's height plus 4, so the order of the calls is the
    // order of the rows: the first sits at 10, the second at 34.
    const auto pair = [&](QLabel*& caption, const char* captionName, const char* text,
                          QLabel*& value, const char* valueName, int height) {
        caption = new QLabel(text, infoFrame);
        caption->setObjectName(captionName);
        caption->setGeometry(kValueWidth + 16, top, kPanelWidth - kValueWidth - 24, kRowHeight);
        value = new QLabel(infoFrame);
        value->setObjectName(valueName);
        value->setGeometry(8, top, kValueWidth, height);
        value->setFont(bold);
        // The text comes from the package, so any markup in it is shown literally and not
        // interpreted.
        value->setTextFormat(Qt::PlainText);
        // Against the right edge, next to its caption (a plain AlignRight would mean the left
        // edge in this right-to-left window).
        value->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
        top += height + 4;
    };
    pair(nameTitle, "nameTitle", "نام بسته", dbNameLbl, "dbNameLbl", kRowHeight);
    pair(authorTitle, "authorTitle", "ایجادکننده", authorLbl, "authorLbl", kRowHeight);
    pair(lastChangeTitle, "lastChangeTitle", "آخرین تغییرات", lastChangeLbl, "lastChangeLbl",
         kRowHeight);
    pair(calendarTitle, "calendarTitle", "نوع تقویم", calTypeLbl, "calTypeLbl", kRowHeight);
    pair(eventCountTitle, "eventCountTitle", "تعداد رویدادها", recordCountLbl, "recordCountLbl",
         kRowHeight);
    pair(providerTitle, "providerTitle", "توزیع‌کننده", providerLbl, "providerLbl",
         146);
    providerLbl->setWordWrap(true);

    okButton = new QPushButton("بسیار خوب", this);
    okButton->setObjectName("okButton");
    okButton->setGeometry(8, 281, 75, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &PackageInfoDialog::accept);
}

void PackageInfoDialog::fillFrom(const events::PackageInfo& info) {
    dbNameLbl->setText(textOf(info.name));
    authorLbl->setText(textOf(info.author));
    lastChangeLbl->setText(textOf(info.lastUpdate));
    calTypeLbl->setText(textOf(info.calendarText));
    recordCountLbl->setText(shown(info.eventCount));
    providerLbl->setText(textOf(info.provider));
}
