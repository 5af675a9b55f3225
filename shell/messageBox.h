// SPDX-License-Identifier: GPL-3.0-or-later
// The notification toast: one line of text beside the taskbar's clock that fades in, holds ten
// seconds and fades out. Callers set msgText and show the window; it hides itself.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

class TmessageBoxFrm final : public QWidget {
    Q_OBJECT
public:
    explicit TmessageBoxFrm(QWidget* parent = nullptr);

    // The window opacity in the toast's own steps: 0 (invisible) to 255 (opaque), multiples of 5.
    int opacity() const { return m_opacity; }

    QFrame* Panel1 = nullptr;
    QLabel* msgText = nullptr;
    QTimer* fadeIn = nullptr;
    QTimer* startFadeOut = nullptr;
    QTimer* fadeOut = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormPaint();
    void fadeInTimer();
    void startFadeOutTimer();
    void fadeOutTimer();
    void setOpacity(int opacity);

    int m_opacity = 0;
};

// The one toast of the program, created at start.
extern TmessageBoxFrm* messageBoxFrm;
