#include "TrayIcon.h"

#include "DateText.h"
#include "JalaliLib.h"
#include "RegionalSettings.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <string>

QString trayIconText(std::uint16_t jalaliDay, std::uint16_t gregorianDay, std::uint16_t hijriDay,
                     char trayCalendar) {
    if (trayCalendar == 'G') return QString::number(gregorianDay);
    const std::uint16_t day = trayCalendar == 'J' ? jalaliDay : hijriDay;
    return QString::fromStdString(toPersianDigits(std::to_string(day)));
}

QImage trayIconImage(const QString& text, const QPalette& palette) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(palette.color(QPalette::Button));
    {
        QPainter painter(&image);
        QFont font = QGuiApplication::font();
        // 9 points on the 96-dpi screen the icon was designed for; in pixels, so that a screen
        // of another density cannot push two digits out of the 16-pixel square.
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(palette.color(QPalette::ButtonText));
        painter.drawText(QRect(0, 0, 16, 16), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    for (int y = 0; y < 16; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < 16; ++x)
            if (row[x] == qRgb(255, 255, 255)) row[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

QString balloonText(const dateRec& gregorian) {
    return QString::fromStdString(
        threeLineDateText(gregorian, platform::shortGregorianMonthName(gregorian.month)));
}

QString balloonForDisplay(const QString& text) {
    return QString::fromStdString(isolatedLines(text.toStdString()));
}
