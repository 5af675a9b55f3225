// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageBox.h"

#include "Faces.h"
#include "Placement.h"
#include "WindowSystem.h"

#include <QFrame>
#include <QLabel>
#include <QPalette>
#include <QShowEvent>
#include <QTimer>

// Runs the toast as a chain of three timers: a show starts fadeIn, which at full opacity starts
// startFadeOut, which starts fadeOut, which hides the window at zero. The phases share m_opacity,
// and it changes only through setOpacity.
TmessageBoxFrm* messageBoxFrm = nullptr;

TmessageBoxFrm::TmessageBoxFrm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
    setObjectName("messageBoxFrm");
    setWindowTitle("messageBoxFrm");
    setFixedSize(258, 68);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));
    // The fill takes the palette's Window colour, so the white set below becomes the background.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(0, 0, 258, 68);
    Panel1->setFrameShape(QFrame::Box);
    Panel1->setFrameShadow(QFrame::Plain);

    msgText = new QLabel("msgText", Panel1);
    msgText->setObjectName("msgText");
    msgText->setGeometry(8, 8, 239, 49);
    msgText->setFont(interfaceFont(11));
    QPalette grey = msgText->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    msgText->setPalette(grey);

    const auto makeTimer = [this](const char* name, int interval) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        timer->setInterval(interval);
        return timer;
    };
    fadeIn = makeTimer("fadeIn", 15);
    startFadeOut = makeTimer("startFadeOut", 10000);
    fadeOut = makeTimer("fadeOut", 15);
    connect(fadeIn, &QTimer::timeout, this, &TmessageBoxFrm::fadeInTimer);
    connect(startFadeOut, &QTimer::timeout, this, &TmessageBoxFrm::startFadeOutTimer);
    connect(fadeOut, &QTimer::timeout, this, &TmessageBoxFrm::fadeOutTimer);

    FormCreate();
}

void TmessageBoxFrm::FormCreate() {
    // Topmost without ever taking the focus from what the user is typing into.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void TmessageBoxFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore; they must not start
    // the cycle over.
    if (!event->spontaneous()) FormShow();
}

void TmessageBoxFrm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    FormPaint();
}

void TmessageBoxFrm::FormShow() {
    placeBesideTaskbar(*this);
    // A toast hidden from outside in mid-cycle still has its timers running; a leftover fadeOut
    // would pull the opacity down while fadeIn raises it. fadeIn needs no stop, as start()
    // restarts it.
    fadeOut->stop();
    startFadeOut->stop();
    setOpacity(0);
    fadeIn->start();
}

void TmessageBoxFrm::FormPaint() {
    raise();
}

void TmessageBoxFrm::fadeInTimer() {
    // From 0 in steps of 5, 51 ticks of 15 ms reach exactly 255, about 0.8 seconds; the 52nd tick
    // starts the hold.
    if (m_opacity < 255) {
        setOpacity(m_opacity + 5);
        return;
    }
    startFadeOut->start();
    fadeIn->stop();
}

void TmessageBoxFrm::startFadeOutTimer() {
    fadeOut->start();
    // The timers repeat by default, so each phase has to stop its own.
    startFadeOut->stop();
}

void TmessageBoxFrm::fadeOutTimer() {
    if (m_opacity > 0) {
        setOpacity(m_opacity - 5);
        return;
    }
    hide();
    fadeOut->stop();
}

void TmessageBoxFrm::setOpacity(int opacity) {
    m_opacity = opacity;
    // The divisor is floating-point: 130 gives about 0.51, where integer division would give 0 for
    // everything below 255.
    setWindowOpacity(opacity / 255.0);
    // Every step is sent at once: the fade runs on timers while nothing else reaches the toast.
    platform::flushWindowSystem();
}
