// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShownText.h"

namespace {

// Set once at start and again at every save of the options, on the GUI thread only.
Digits digitsInForce = Digits::persian;

} // namespace

void setShownDigits(Digits digits) {
    digitsInForce = digits;
}

Digits shownDigits() {
    return digitsInForce;
}

QString shown(std::string_view utf8) {
    return QString::fromStdString(inDigits(utf8, digitsInForce));
}

QString shown(const char* utf8) {
    return shown(std::string_view(utf8));
}

QString shown(const QString& text) {
    return shown(std::string_view(text.toStdString()));
}

QString shownNumber(long long number) {
    return shown(std::to_string(number));
}

QString signedNumberText(std::string_view number) {
    if (!number.starts_with('-')) return shown(number);
    // The left-to-right mark ties the sign to the digits after it; without it the sign takes the
    // line's direction and reads after them ("90-").
    return QString::fromUtf8("\u200E\u2212") + shown(number.substr(1));
}

QString typedDigits(const QString& text) {
    QString typed = QString::fromStdString(toLatinDigits(text.toStdString()));
    typed.replace(QChar(0x2212), '-');
    typed.remove(QChar(0x200E));
    typed.remove(QChar(0x200F));
    return typed;
}

QLocale numberLocale() {
    return digitsInForce == Digits::persian ? QLocale(QLocale::Persian, QLocale::Iran)
                                            : QLocale::c();
}
