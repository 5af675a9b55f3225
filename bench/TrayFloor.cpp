// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the tray program's start and memory: what any Qt program with one tray icon
// costs. A QApplication and one QSystemTrayIcon with a drawn 16 x 16 icon (a day's number, as
// the tray program draws its own) and a one-item menu, nothing else. tray-startup.sh times it
// beside the tray program in the same run, so that their ratio holds on a noisy machine.
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The icon's window class names the program: tray-startup.sh looks for it in the tray.
    app.setApplicationName("DayluneTrayFloor");
    app.setQuitOnLastWindowClosed(false);

    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        QFont font = QApplication::font();
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x2f, 0x5d, 0x8a));
        painter.drawText(picture.rect(), Qt::AlignHCenter | Qt::AlignTop, "17");
    }

    QMenu menu;
    QObject::connect(menu.addAction("Exit"), &QAction::triggered, &app, &QApplication::quit);

    QSystemTrayIcon icon{QIcon(picture)};
    icon.setContextMenu(&menu);
    icon.show();
    return app.exec();
}
