// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool installQtPersian(QCoreApplication& app) {
    auto* translation = new QTranslator(&app);
    if (!translation->load(QLocale(QLocale::Persian, QLocale::Iran), "qtbase", "_",
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translation;
        return false;
    }
    return QCoreApplication::installTranslator(translation);
}
