// SPDX-License-Identifier: GPL-3.0-or-later
// The notification toast: one line of text beside the taskbar's clock that fades in, holds ten
// seconds and fades out. Callers set messageText and show the window; it hides itself.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

class Toast final : public QWidget {
    Q_OBJECT
public:
    explicit Toast(QWidget* parent = nullptr);

    // The window opacity in the toast's own steps: 0 (invisible) to 255 (opaque), multiples of 5.
    int opacity() const { return m_opacity; }

    QFrame* toastFrame = nullptr;
    QLabel* messageText = nullptr;
    QTimer* fadeIn = nullptr;
    QTimer* startFadeOut = nullptr;
    QTimer* fadeOut = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void startFadeIn();
    void placeAndFadeIn();
    void paintFrame();
    void fadeInStep();
    void beginFadeOut();
    void fadeOutStep();
    void setOpacity(int opacity);

    int m_opacity = 0;
};

// The one toast of the program, created at start.
extern Toast* theToast;
