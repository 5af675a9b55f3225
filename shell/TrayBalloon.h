// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon's balloon: a title with the information icon over a few lines of text, pointing
// at the icon. It takes the focus, and goes when the user clicks it or anywhere else (it loses
// the focus), presses Escape, or after its time.
//
//     balloon->showMessage("امروز", text, tryCtrl->geometry(), 10000);
//
// One window, made with the main window and shown again for every balloon. Qt's own balloon,
// where it draws one (a tray that embeds the icon, as X11 trays do), is a new window each time
// with a palette and icons of its own, and the pictures Qt's style renders for them stay in the
// application-wide pixmap cache after the window is gone: about 2 KB more for every click on
// the icon, for as long as the program runs.
#pragma once

#include <QWidget>

class QLabel;
class QPainterPath;
class QTimer;

class TrayBalloon final : public QWidget {
    Q_OBJECT
public:
    explicit TrayBalloon(QWidget* parent = nullptr);

    // Shows the title and the text (lines joined by line feeds) for at most `ms` milliseconds,
    // replacing
    // a balloon still showing. The arrow points at the middle of `anchor`, the icon's rectangle
    // on the desktop; with an empty anchor (a tray that does not say where the icon is) the
    // balloon stands beside the taskbar's clock end, without an arrow.
    void showMessage(const QString& title, const QString& text, const QRect& anchor, int ms);

    QLabel* iconLbl = nullptr;
    QLabel* titleLbl = nullptr;
    QLabel* textLbl = nullptr;
    // Hides the balloon when its time is up.
    QTimer* hideTimer = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void takePicture();
    enum class Arrow { none, topLeft, topRight, bottomLeft, bottomRight };
    void setShape(Arrow arrow);
    QPainterPath outline() const;

    Arrow m_arrow = Arrow::none;
    QSize m_maskSize;
    Arrow m_maskArrow = Arrow::none;
};
