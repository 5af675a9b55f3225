// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayStandIn.h"

#include "TrayIcon.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

// Shows the day picture in a small fixed-size window and turns pointer events into signals:
// entering emits approached(), a left press emits clicked(). The right-click menu is the one
// handed to the constructor, so its actions are the same objects wherever it pops up.
const char* const kNoTrayMessage =
    "میز کار شما سینی سیستم (جای نمادهای کنار ساعت) ندارد، "
    "پس Daylune روز امروز را در این پنجرهٔ کوچک نشان می‌دهد: "
    "کلیک برای تقویم ماه، کلیک راست برای فهرست.\n"
    "در گنوم، افزونهٔ «AppIndicator and KStatusNotifierItem Support» "
    "و در پنل‌های دیگر، "
    "بخش «سینی سیستم» یا «ناحیهٔ اعلان» "
    "نماد Daylune را به کنار ساعت می‌آورد؛ "
    "آن‌گاه این پنجره خودش می‌رود.";

namespace {

// The icon's design four times over: the day reads from across the room.
constexpr int kSide = 64;

} // namespace

TrayStandIn::TrayStandIn(QMenu* menu, QWidget* parent) : QWidget(parent, Qt::Window), m_menu(menu) {
    setObjectName("trayStandIn");
    setWindowTitle("Daylune");
    setLayoutDirection(Qt::RightToLeft);
    pictureLbl = new QLabel(this);
    pictureLbl->setObjectName("pictureLbl");
    pictureLbl->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(pictureLbl);
    // The 64-pixel picture plus the 6-pixel margin on both sides: 76 by 76.
    setFixedSize(kSide + 12, kSide + 12);
}

void TrayStandIn::setDay(const QString& text) {
    pictureLbl->setPixmap(QPixmap::fromImage(trayIconImage(text, palette(), kSide)));
    setWindowIcon(trayIcon(trayIconImage(text, palette(), 32)));
}

void TrayStandIn::enterEvent(QEnterEvent* event) {
    emit approached();
    QWidget::enterEvent(event);
}

void TrayStandIn::mousePressEvent(QMouseEvent* event) {
    // The press counts, not the release; QWidget also passes a double click's second press here by
    // default, so that emits clicked() twice.
    if (event->button() == Qt::LeftButton) emit clicked();
    QWidget::mousePressEvent(event);
}

void TrayStandIn::contextMenuEvent(QContextMenuEvent* event) {
    if (m_menu) m_menu->popup(event->globalPos());
}

void TrayStandIn::closeEvent(QCloseEvent* event) {
    // An accepted close would hide the window and take its taskbar entry away.
    event->ignore();
    showMinimized();
}
