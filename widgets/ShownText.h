// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one digit rule: every Persian text a window shows has its numbers in one kind of
// digit, Persian unless the user chose Latin digits in the options. What the user types may use
// either kind.
//
//     setShownDigits(settings.digits);          // by the settings in force
//     label->setText(shown("ساعت 12:05"));      // "ساعت ۱۲:۰۵", or as it was with Latin digits
//     spinBox->setLocale(numberLocale());       // shows and reads the same digits
#pragma once

#include "JalaliLib.h"

#include <QLocale>
#include <QString>

void setShownDigits(Digits digits);
Digits shownDigits();

// The text with its digits in the program's kind.
QString shown(const QString& text);
QString shown(std::string_view utf8);
QString shown(const char* utf8);
QString shownNumber(long long number);
// A number written in ASCII ("-90", "12.5") as a Persian sentence shows it: the rule's digits,
// and a minus sign (U+2212) that stays before them in a right-to-left line.
QString signedNumberText(std::string_view number);

// What the user typed with its Persian and Arabic-Indic digits as ASCII, the minus sign (U+2212)
// as '-' and without the direction marks that a copied number brings, for the readers of
// numbers.
QString typedDigits(const QString& text);

// The locale number fields take: Persian (Iran) for Persian digits, else the C locale. Either
// reads both kinds of digit as typed.
QLocale numberLocale();
