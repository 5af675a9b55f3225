// SPDX-License-Identifier: GPL-3.0-or-later
#include "Faces.h"

#include "ProgramPaths.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace {

constexpr const char* kInterface = "Vazirmatn UI";
constexpr const char* kCalligraphy = "Noto Nastaliq Urdu";

} // namespace

bool usePersianFaces() {
    bool all = true;
    for (const char* file : {"Vazirmatn-UI-Regular.ttf", "Vazirmatn-UI-Bold.ttf"}) {
        const std::u8string path = (platform::programDataDir() / "fonts" / file).u8string();
        all = QFontDatabase::addApplicationFont(QString::fromUtf8(
                  reinterpret_cast<const char*>(path.data()), qsizetype(path.size()))) >= 0 &&
              all;
    }
    QFont::insertSubstitutions(kInterface, QStringList{"Noto Sans Arabic UI", "Noto Sans Arabic"});
    QFont::insertSubstitutions(kCalligraphy, QStringList{kInterface});
    QGuiApplication::setFont(interfaceFont(12));
    return all;
}

QFont interfaceFont(int pixelSize, bool bold) {
    QFont font(kInterface);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont calligraphyFont(int pixelSize) {
    QFont font(kCalligraphy);
    font.setPixelSize(pixelSize);
    return font;
}
