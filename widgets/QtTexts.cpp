// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTexts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

namespace {

class NoMnemonicStyle final : public QProxyStyle {
public:
    // Only the underline hint is answered here; every other one goes on to the wrapped style, so
    // the look stays otherwise the same.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == QStyle::SH_UnderlineShortcut) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

bool installQtPersian(QCoreApplication& app) {
    // Installing a translator does not pass ownership, so the parent is what keeps it alive as
    // long as the application.
    auto* translation = new QTranslator(&app);
    // Tries qtbase_fa_IR first, then shorter names such as qtbase_fa.
    if (!translation->load(QLocale(QLocale::Persian, QLocale::Iran), "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the unloaded translator would stay with its parent until exit.
        delete translation;
        return false;
    }
    return QCoreApplication::installTranslator(translation);
}

void hideMnemonics(QApplication& app) {
    // The proxy takes the application's style as it is, and the application takes the proxy.
    app.setStyle(new NoMnemonicStyle);
}
