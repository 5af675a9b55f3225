// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the tray icon's 16 x 16 picture for a day number as the tray shell draws it, in the
// hex digits of the bytes a StatusNotifierItem's IconPixmap carries: rows from the top, each
// pixel as alpha, red, green and blue. tray-dbus-e2e.sh compares it with what the program hands
// the tray host; run on the same display, so that the font and the palette are the program's.
//
//     tray_icon_picture DAY-NUMBER-TEXT
#include "Faces.h"
#include "QtTexts.h"
#include "TrayIcon.h"

#include <QApplication>
#include <QPalette>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // As the tray program sets itself up: the direction and the faces bear on how the digits
    // are laid out and which font draws them.
    app.setLayoutDirection(Qt::RightToLeft);
    usePersianFaces();
    hideMnemonics(app);
    if (argc != 2) {
        std::fputs("usage: tray_icon_picture DAY-NUMBER-TEXT\n", stderr);
        return 2;
    }
    const QImage picture = trayIconImage(QString::fromLocal8Bit(argv[1]), QApplication::palette())
                               .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            std::printf("%02x%02x%02x%02x", qAlpha(pixel), qRed(pixel), qGreen(pixel),
                        qBlue(pixel));
        }
    std::printf("\n");
    return 0;
}
