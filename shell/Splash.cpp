// SPDX-License-Identifier: GPL-3.0-or-later
#include "Splash.h"

#include "Faces.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

// Shows a fixed-size start window once and then strips it down. The constructor builds the panel
// and starts the timer, so the five seconds count from construction, not from the first show. When
// the time is up the window hides and gives up its panel, while the Splash object itself stays;
// code that uses the labels must therefore expect null.
constexpr int kShownMs = 5000;

QPixmap crescentPicture() {
    QPixmap picture(50, 96);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath moon;
    moon.addEllipse(QRectF(3, 26, 44, 44));
    // Cutting a circle centred at (35, 40) from one centred at (25, 48) leaves a crescent open to
    // the upper right. At y 48 the moon starts at x 3 and the bite near x 17, so the limb there is
    // about 14 pixels thick.
    QPainterPath bite;
    bite.addEllipse(QRectF(15, 20, 40, 40));
    painter.fillPath(moon.subtracted(bite), QColor(0x2f, 0x5d, 0x8a));
    return picture;
}

} // namespace

Splash::Splash(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("splash");
    setWindowTitle("Daylune");
    setFixedSize(238, 121);
    move(554, 380);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    splashPanel = new QFrame(this);
    splashPanel->setObjectName("splashPanel");
    splashPanel->setGeometry(0, 0, 238, 121);
    splashPanel->setFrameShape(QFrame::Box);
    splashPanel->setFrameShadow(QFrame::Plain);

    titleLbl = new QLabel("Daylune", splashPanel);
    titleLbl->setObjectName("titleLbl");
    // These positions are absolute and the right-to-left direction does not mirror them: the title
    // ends at x 177, left of the crescent at 183.
    titleLbl->setGeometry(0, 9, 177, 66);
    titleLbl->setAlignment(Qt::AlignCenter);
    titleLbl->setFont(calligraphyFont(29));

    versionLbl = new QLabel(splashPanel);
    versionLbl->setObjectName("versionLbl");
    versionLbl->setGeometry(32, 81, 106, 26);
    versionLbl->setAlignment(Qt::AlignCenter);
    versionLbl->setWordWrap(true);

    crescentImg = new QLabel(splashPanel);
    crescentImg->setObjectName("crescentImg");
    crescentImg->setGeometry(183, 11, 50, 96);
    crescentImg->setPixmap(crescentPicture());

    hideTimer = new QTimer(this);
    hideTimer->setObjectName("hideTimer");
    hideTimer->setInterval(kShownMs);
    connect(hideTimer, &QTimer::timeout, this, &Splash::hideForGood);
    hideTimer->start();
}

// Text that arrives after the splash has hidden is dropped, since the label is gone by then.
void Splash::showVersion(const QString& text) {
    if (versionLbl) versionLbl->setText(text);
}

void Splash::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    raise();
}

// The timer repeats, so it is stopped here. The labels are children of the panel and die with it;
// deletion waits for the event loop, but the pointers are cleared at once so that nobody uses them
// in between.
void Splash::hideForGood() {
    hide();
    hideTimer->stop();
    if (splashPanel) {
        splashPanel->deleteLater();
        splashPanel = nullptr;
        titleLbl = nullptr;
        versionLbl = nullptr;
        crescentImg = nullptr;
    }
}
