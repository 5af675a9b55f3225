// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon's picture: today's day number on a 16 x 16 button-face square.
#pragma once

#include "JalaliLib.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <cstdint>

class QPalette;

// The day number the icon shows, by the tray calendar choice: 'J' the Jalali day and 'G' the
// Gregorian day, any other character the Hijri day; in the given digits, no leading zeros.
QString trayIconText(std::uint16_t jalaliDay, std::uint16_t gregorianDay, std::uint16_t hijriDay,
                     char trayCalendar, Digits digits);

// The 16 x 16 picture: the palette's button face, the text in its button-text colour, bold,
// centred and at the top; pure white pixels are transparent. A larger `side` draws the same
// design at that size (the window that stands in where there is no tray).
QImage trayIconImage(const QString& text, const QPalette& palette, int side = 16);

// The icon the tray shows for the picture, drawn from the picture itself each time the tray
// paints it. An icon made from a pixmap leaves a copy of its picture in Qt's application-wide
// pixmap cache the first time it is painted, keyed by that pixmap, and the copy stays there
// after the icon is replaced: one more picture for every redraw of a program that runs for
// weeks. This one leaves nothing behind.
QIcon trayIcon(const QImage& picture);

// The balloon's text: today's Jalali, Hijri and Gregorian dates, one per line, joined by
// single carriage returns; month names in Persian, numbers in the given digits.
QString balloonText(const dateRec& gregorian, Digits digits);

// The same text as the tray facility wants it: lines joined by line feeds, each isolated so that
// the Gregorian line reads "17 Dec 2026" in the right-to-left balloon (isolatedLines).
QString balloonForDisplay(const QString& text);
