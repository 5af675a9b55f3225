// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayIcon.h"

#include "DateText.h"
#include "JalaliLib.h"
#include "RegionalSettings.h"

#include <QFont>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

#include <string>

QString trayIconText(std::uint16_t jalaliDay, std::uint16_t gregorianDay, std::uint16_t hijriDay,
                     char trayCalendar) {
    if (trayCalendar == 'G') return QString::number(gregorianDay);
    const std::uint16_t day = trayCalendar == 'J' ? jalaliDay : hijriDay;
    return QString::fromStdString(toPersianDigits(std::to_string(day)));
}

QImage trayIconImage(const QString& text, const QPalette& palette, int side) {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(palette.color(QPalette::Button));
    {
        QPainter painter(&image);
        QFont font = QGuiApplication::font();
        // 9 points on the 96-dpi screen the icon was designed for; in pixels, so that a screen
        // of another density cannot push two digits out of the 16-pixel square.
        font.setPixelSize(12 * side / 16);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(palette.color(QPalette::ButtonText));
        painter.drawText(QRect(0, 0, side, side), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            if (row[x] == qRgb(255, 255, 255)) row[x] = qRgba(0, 0, 0, 0);
    }
    return image;
}

namespace {

class PictureIconEngine final : public QIconEngine {
public:
    explicit PictureIconEngine(QImage picture) : m_picture(std::move(picture)) {}

    // At its own size, centred, as an icon of one pixmap is painted; smaller only where the
    // room is smaller.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        const QSize size =
            m_picture.size().scaled(rect.size().boundedTo(m_picture.size()), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), size);
        target.moveCenter(rect.center());
        painter->drawImage(target, m_picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return m_picture.size().scaled(size.boundedTo(m_picture.size()), Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new PictureIconEngine(m_picture); }

private:
    QImage m_picture;
};

} // namespace

QIcon trayIcon(const QImage& picture) {
    return QIcon(new PictureIconEngine(picture));
}

QString balloonText(const dateRec& gregorian) {
    return QString::fromStdString(
        threeLineDateText(gregorian, platform::shortGregorianMonthName(gregorian.month)));
}

QString balloonForDisplay(const QString& text) {
    return QString::fromStdString(isolatedLines(text.toStdString()));
}
