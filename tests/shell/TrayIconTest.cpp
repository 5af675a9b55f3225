// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayIcon.h"

#include "JalaliLib.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(TrayIconText, DayOfTheChosenCalendarInTheChosenDigits) {
    const struct {
        char choice;
        std::uint16_t jalali, gregorian, hijri;
        Digits digits;
        const char* text;
    } cases[] = {
        {'J', 1, 9, 10, Digits::persian, "۱"},  {'J', 31, 1, 9, Digits::latin, "31"},
        {'G', 1, 9, 10, Digits::persian, "۹"},  {'G', 31, 10, 1, Digits::latin, "10"},
        {'G', 1, 31, 9, Digits::persian, "۳۱"}, {'H', 1, 9, 10, Digits::persian, "۱۰"},
        {'H', 10, 31, 9, Digits::latin, "9"},   {'j', 9, 1, 31, Digits::persian, "۳۱"},
        {'x', 31, 10, 1, Digits::persian, "۱"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trayIconText(c.jalali, c.gregorian, c.hijri, c.choice, c.digits).toStdString(),
                  c.text)
            << c.choice << ' ' << c.jalali << '/' << c.gregorian << '/' << c.hijri;
}

namespace {

struct Ink {
    int left = 16, right = -1, top = 16, bottom = -1;
    bool any() const { return right >= 0; }
    int width() const { return right - left + 1; }
};

// Where the picture differs from its button-face background.
Ink inkOf(const QImage& image, QRgb background) {
    Ink ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

} // namespace

// Days 1, 9, 10 and 31 in each calendar's digits: drawn inside the square, centred, at the top,
// two digits wider than one; Persian and ASCII digits give different pictures.
TEST(TrayIconImage, DrawsTheDayCentredAtTheTop) {
    const QPalette palette = QApplication::palette();
    const QRgb face = palette.color(QPalette::Button).rgba();
    for (const char choice : {'J', 'G', 'H'}) {
        int oneDigitWidth = 0;
        for (const std::uint16_t day : {1, 9, 10, 31}) {
            const QString text = trayIconText(day, day, day, choice,
                                              choice == 'G' ? Digits::latin : Digits::persian);
            const QImage image = trayIconImage(text, palette);
            SCOPED_TRACE(std::string(1, choice) + ' ' + text.toStdString());
            ASSERT_EQ(image.size(), QSize(16, 16));
            const Ink ink = inkOf(image, face);
            ASSERT_TRUE(ink.any());
            // Within the glyphs' own side bearings.
            EXPECT_LE(std::abs(ink.left - (15 - ink.right)), 2) << "not centred";
            EXPECT_LE(ink.top, 5) << "not at the top";
            if (day < 10)
                oneDigitWidth = std::max(oneDigitWidth, ink.width());
            else
                EXPECT_GT(ink.width(), oneDigitWidth);
        }
    }
    for (const std::uint16_t day : {1, 9, 10, 31})
        EXPECT_NE(trayIconImage(trayIconText(day, day, day, 'J', Digits::persian), palette),
                  trayIconImage(trayIconText(day, day, day, 'J', Digits::latin), palette))
            << day;
}

// The designed white transparency colour: pure white shows the desktop through it.
TEST(TrayIconImage, WhiteIsTransparent) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::black);
    const QImage image = trayIconImage("۳۱", palette);
    EXPECT_EQ(qAlpha(image.pixel(0, 15)), 0);
    EXPECT_EQ(qAlpha(image.pixel(15, 15)), 0);
    EXPECT_TRUE(inkOf(image, qRgba(0, 0, 0, 0)).any());
}

// The picture at each size a tray asks for: its own size centred where there is more room (an
// embedding tray's 24 pixels, a D-Bus tray's 22), a whole multiple of it where the room holds
// one (a D-Bus tray's 64, which it shrinks to its panel), each pixel a square block.
TEST(TrayIcon, PictureAtTheSizesTraysAskFor) {
    const QImage picture =
        trayIconImage("۳۱", QApplication::palette()).convertToFormat(QImage::Format_ARGB32);
    const struct {
        int room;
        int times;
    } cases[] = {{16, 1}, {22, 1}, {24, 1}, {32, 2}, {48, 3}, {64, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.room);
        QImage shown(c.room, c.room, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::transparent);
        {
            QPainter painter(&shown);
            trayIcon(picture).paint(&painter, shown.rect());
        }
        shown = shown.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), QSize(c.room, c.room));
        const int margin = (c.room - 16 * c.times) / 2;
        int wrong = 0;
        for (int y = 0; y < c.room; ++y)
            for (int x = 0; x < c.room; ++x) {
                const int px = (x - margin) / c.times, py = (y - margin) / c.times;
                const bool inside = x >= margin && y >= margin && px < 16 && py < 16;
                const QRgb want = inside ? picture.pixel(px, py) : qRgba(0, 0, 0, 0);
                if (shown.pixel(x, y) != want) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "pixels not the picture's " << c.times << " times";
    }
}

TEST(BalloonText, ThreeDatesOnThreeLinesInPersianWhateverTheLocale) {
    // The system's month names are English under the C locale: none of them may show.
    const std::string saved = std::setlocale(LC_TIME, nullptr);
    ASSERT_NE(std::setlocale(LC_TIME, "C.UTF-8"), nullptr);
    const QString text = balloonText(dateRec{2024, 3, 20}, Digits::persian);
    const QString latin = balloonText(dateRec{2024, 3, 20}, Digits::latin);
    std::setlocale(LC_TIME, saved.c_str());
    // By Iran's table, where Ramadan 1445 began a day after the arithmetical calendar's.
    EXPECT_EQ(text.toStdString(), "۱ فروردین ۱۴۰۳\r۹ رمضان ۱۴۴۵\r۲۰ مارس ۲۰۲۴");
    EXPECT_EQ(latin.toStdString(), "1 فروردین 1403\r9 رمضان 1445\r20 مارس 2024");
    QString shown = balloonForDisplay(text);
    EXPECT_EQ(shown.count(QChar(0x2068)), 3); // each line isolated
    shown.remove(QChar(0x2068)).remove(QChar(0x2069)).remove(QChar(0x200F));
    EXPECT_EQ(shown.toStdString(), "۱ فروردین ۱۴۰۳\n۹ رمضان ۱۴۴۵\n۲۰ مارس ۲۰۲۴");
}
