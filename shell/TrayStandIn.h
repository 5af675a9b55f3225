// SPDX-License-Identifier: GPL-3.0-or-later
// The window that stands in for the tray icon on a desktop that has no tray (plain GNOME, a
// window manager without a panel): today's day as the icon draws it, at a size to be read, the
// tray's menu on a right click and the month view on a click. It is an ordinary window with a
// taskbar entry, so that it can be found; closing it only minimises it, since the program has
// no other way in until a tray appears.
#pragma once

#include <QWidget>

class QLabel;
class QMenu;

class TrayStandIn final : public QWidget {
    Q_OBJECT
public:
    // `menu` is the tray's, shown on a right click; the window does not own it.
    explicit TrayStandIn(QMenu* menu, QWidget* parent = nullptr);

    // Today's day number as the tray icon shows it (trayIconText), drawn as the icon is at the
    // window's size and as the window's own icon in the taskbar.
    void setDay(const QString& text);

    QLabel* pictureLbl = nullptr;

signals:
    // A left click: the month view of today.
    void clicked();
    // The pointer came onto the window, as it does before a click.
    void approached();

protected:
    void enterEvent(QEnterEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QMenu* m_menu;
};

// Said once when the stand-in first shows: why there is no icon, and what gives a tray.
extern const char* const kNoTrayMessage;
