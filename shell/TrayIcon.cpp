// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayIcon.h"

#include "DateText.h"
#include "JalaliLib.h"

#include <QFont>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <string>

QString trayIconText(std::uint16_t jalaliDay, std::uint16_t gregorianDay, std::uint16_t hijriDay,
                     char trayCalendar, Digits digits) {
    const std::uint16_t day = trayCalendar == 'J'   ? jalaliDay
                              : trayCalendar == 'G' ? gregorianDay
                                                    : hijriDay;
    return QString::fromStdString(inDigits(std::to_string(day), digits));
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
    // room is smaller, and a whole number of times larger where the room holds it so, each of
    // its pixels a square block. A tray over D-Bus is handed 22- and 64-pixel pictures and
    // shrinks the one it picks to its panel: its own size in the 64 would end up a few pixels.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        QRect target(QPoint(0, 0), sizeIn(rect.size()));
        target.moveCenter(rect.center());
        painter->drawImage(target, m_picture);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return sizeIn(size); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new PictureIconEngine(m_picture); }

private:
    QSize sizeIn(const QSize& room) const {
        const int times = std::max(
            1, std::min(room.width() / m_picture.width(), room.height() / m_picture.height()));
        return (m_picture.size() * times)
            .scaled(room.boundedTo(m_picture.size() * times), Qt::KeepAspectRatio);
    }

    QImage m_picture;
};

} // namespace

QIcon trayIcon(const QImage& picture) {
    return QIcon(new PictureIconEngine(picture));
}

QString balloonText(const dateRec& gregorian, Digits digits) {
    return QString::fromStdString(threeLineDateText(gregorian, digits));
}

QString balloonForDisplay(const QString& text) {
    return QString::fromStdString(isolatedLines(text.toStdString()));
}
