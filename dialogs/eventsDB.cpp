// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventsDB.h"

#include "EventsDB.h"
#include "Faces.h"
#include "ShownText.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TeventsDBFrm* eventsDBFrm = nullptr;

namespace {

constexpr int kPanelWidth = 361;
constexpr int kValueWidth = 265;
constexpr int kRowHeight = 20;

QString textOf(const std::optional<std::string>& value) {
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

TeventsDBFrm::TeventsDBFrm(QWidget* parent) : KeptDialog(parent) {
    setObjectName("eventsDBFrm");
    setWindowTitle("دربارهٔ بستهٔ رویدادها");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(377, 312);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(8, 8, kPanelWidth, 265);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);

    const QFont bold = interfaceFont(11, true);
    // Caption at the right, value at the left; rows top to bottom.
    int top = 10;
    const auto pair = [&](QLabel*& caption, const char* captionName, const char* text,
                          QLabel*& value, const char* valueName, int height) {
        caption = new QLabel(text, Panel1);
        caption->setObjectName(captionName);
        caption->setGeometry(kValueWidth + 16, top, kPanelWidth - kValueWidth - 24, kRowHeight);
        value = new QLabel(Panel1);
        value->setObjectName(valueName);
        value->setGeometry(8, top, kValueWidth, height);
        value->setFont(bold);
        value->setTextFormat(Qt::PlainText);
        // Against the right edge, next to its caption (a plain AlignRight would mean the left
        // edge in this right-to-left window).
        value->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
        top += height + 4;
    };
    pair(Label1, "Label1", "نام بسته", dbNameLbl, "dbNameLbl", kRowHeight);
    pair(Label2, "Label2", "ایجادکننده", authorLbl, "authorLbl", kRowHeight);
    pair(Label3, "Label3", "آخرین تغییرات", lastChangeLbl, "lastChangeLbl", kRowHeight);
    pair(Label5, "Label5", "نوع تقویم", calTypeLbl, "calTypeLbl", kRowHeight);
    pair(Label6, "Label6", "تعداد رویدادها", recordCountLbl, "recordCountLbl", kRowHeight);
    pair(Label4, "Label4", "توزیع‌کننده", providerLbl, "providerLbl", 146);
    providerLbl->setWordWrap(true);

    Button1 = new QPushButton("بسیار خوب", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(8, 281, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TeventsDBFrm::accept);
}

void TeventsDBFrm::fillFrom(const events::PackageInfo& info) {
    dbNameLbl->setText(textOf(info.name));
    authorLbl->setText(textOf(info.author));
    lastChangeLbl->setText(textOf(info.lastUpdate));
    calTypeLbl->setText(textOf(info.calendarText));
    recordCountLbl->setText(shown(info.eventCount));
    providerLbl->setText(textOf(info.provider));
}
