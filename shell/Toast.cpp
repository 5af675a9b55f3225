// SPDX-License-Identifier: GPL-3.0-or-later
#include "Toast.h"

#include "Faces.h"
#include "Placement.h"
#include "WindowSystem.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QShowEvent>
#include <QTimer>

// Runs the toast as a cycle of three timers that share one opacity value. Showing the window
// places it and starts the fade in; at full opacity the hold timer takes over, then the fade out,
// which hides the window at zero. The timers repeat, so each stage stops its own timer as it hands
// over. Showing the toast again after it has hidden starts the cycle from the beginning.
Toast* theToast = nullptr;

Toast::Toast(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName("toast");
    setWindowTitle("toast");
    setFixedSize(258, 68);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    toastFrame = new QFrame(this);
    toastFrame->setObjectName("toastFrame");
    toastFrame->setGeometry(0, 0, 258, 68);
    toastFrame->setFrameShape(QFrame::Box);
    toastFrame->setFrameShadow(QFrame::Plain);

    messageText = new QLabel("messageText", toastFrame);
    messageText->setObjectName("messageText");
    messageText->setGeometry(8, 8, 239, 49);
    messageText->setFont(interfaceFont(11));
    QPalette grey = messageText->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    messageText->setPalette(grey);

    const auto makeTimer = [this](const char* name, int interval) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(interval);
        return timer;
    };
    fadeIn = makeTimer("fadeIn", 15);
    startFadeOut = makeTimer("startFadeOut", 10000);
    fadeOut = makeTimer("fadeOut", 15);
    connect(fadeIn, &QTimer::timeout, this, &Toast::fadeInStep);
    connect(startFadeOut, &QTimer::timeout, this, &Toast::beginFadeOut);
    connect(fadeOut, &QTimer::timeout, this, &Toast::fadeOutStep);

    startFadeIn();
}

// Starts no timer: it only sets the attribute, which must be in place before the first show.
void Toast::startFadeIn() {
    // Topmost without ever taking the focus from what the user is typing into.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void Toast::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, not from a caller, and must not restart
    // the cycle. Calling show on a toast already visible sends no event, so new text then keeps
    // the time left.
    if (!event->spontaneous()) placeAndFadeIn();
}

void Toast::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    paintFrame();
}

// A toast hidden midway may have left a later stage running; without these stops it would fade out
// against the new fade in.
void Toast::placeAndFadeIn() {
    placeBesideTaskbar(*this);
    fadeOut->stop();
    startFadeOut->stop();
    setOpacity(0);
    fadeIn->start();
}

// Draws nothing, as toastFrame paints its own border; each repaint brings the toast back to the
// front.
void Toast::paintFrame() {
    raise();
}

// From 0 in steps of 5, 51 ticks of 15 ms reach exactly 255 in about 0.8 seconds; the next tick
// starts the hold.
void Toast::fadeInStep() {
    if (m_opacity < 255) {
        setOpacity(m_opacity + 5);
        return;
    }
    startFadeOut->start();
    fadeIn->stop();
}

void Toast::beginFadeOut() {
    fadeOut->start();
    startFadeOut->stop();
}

void Toast::fadeOutStep() {
    if (m_opacity > 0) {
        setOpacity(m_opacity - 5);
        return;
    }
    hide();
    fadeOut->stop();
}

void Toast::setOpacity(int opacity) {
    m_opacity = opacity;
    // The divisor is floating point because integer division would give 0 for every step below
    // 255.
    setWindowOpacity(opacity / 255.0);
    // Every step is sent at once: the fade runs on timers while nothing else reaches the toast.
    platform::flushWindowSystem();
}
