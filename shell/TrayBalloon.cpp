// SPDX-License-Identifier: GPL-3.0-or-later
#include "TrayBalloon.h"

#include "Placement.h"

#include <QBitmap>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kPadding = 8;
constexpr int kCornerRadius = 7;
constexpr int kIconSize = 18;
// The arrow: its height, half its base, and how far its tip stands in from the balloon's side.
constexpr int kArrowHeight = 10;
constexpr int kArrowHalfBase = 7;
constexpr int kArrowInset = 18;

} // namespace

// A window the desktop gives the focus to, not a tooltip: a click elsewhere takes the focus
// away, and that is how the balloon learns of a click it cannot see.
TrayBalloon::TrayBalloon(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("balloon");
    setWindowTitle("balloon");
    setLayoutDirection(Qt::RightToLeft);
    // The pale yellow of the classic tray balloon, as Qt draws its own.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xff, 0xff, 0xe1));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);

    // The picture is taken from the style once: every balloon shows the same pixmap. Looking it
    // up in the icon theme takes longer than the tray icon takes to reach the tray, so it is
    // taken in the event loop's first pass, after the icon, or by the first balloon if sooner.
    iconLbl = new QLabel(this);
    iconLbl->setObjectName("iconLbl");
    QTimer::singleShot(0, this, &TrayBalloon::takePicture);
    titleLbl = new QLabel(this);
    titleLbl->setObjectName("titleLbl");
    titleLbl->setTextFormat(Qt::PlainText);
    QFont bold = titleLbl->font();
    bold.setBold(true);
    titleLbl->setFont(bold);
    textLbl = new QLabel(this);
    textLbl->setObjectName("textLbl");
    textLbl->setTextFormat(Qt::PlainText);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    grid->addWidget(iconLbl, 0, 0);
    grid->addWidget(titleLbl, 0, 1);
    grid->addWidget(textLbl, 1, 0, 1, 2);
    grid->setColumnStretch(1, 1);

    hideTimer = new QTimer(this);
    hideTimer->setObjectName("hideTimer");
    hideTimer->setSingleShot(true);
    connect(hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void TrayBalloon::takePicture() {
    if (!iconLbl->pixmap().isNull()) return;
    iconLbl->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconSize, kIconSize));
}

void TrayBalloon::showMessage(const QString& title, const QString& text, const QRect& anchor,
                              int ms) {
    takePicture();
    titleLbl->setText(title);
    textLbl->setText(text);

    if (anchor.isEmpty()) {
        setShape(Arrow::none);
        placeBesideTaskbar(*this);
    } else {
        // Below the icon where the screen has room for it, else above (a panel at the bottom);
        // reaching to the right of the icon where there is room, else to its left.
        const QPoint tip = anchor.center();
        const QScreen* screen = QGuiApplication::screenAt(tip);
        if (!screen) screen = QGuiApplication::primaryScreen();
        const QRect room = screen->geometry();
        setShape(Arrow::topLeft);
        const QSize size = this->size();
        const bool below = tip.y() + size.height() <= room.bottom() + 1;
        const bool rightward = tip.x() - kArrowInset + size.width() <= room.right() + 1;
        setShape(below ? (rightward ? Arrow::topLeft : Arrow::topRight)
                       : (rightward ? Arrow::bottomLeft : Arrow::bottomRight));
        const int left = rightward ? tip.x() - kArrowInset : tip.x() - size.width() + kArrowInset;
        const int top = below ? tip.y() : tip.y() - size.height() + 1;
        move(std::clamp(left, room.left(), std::max(room.left(), room.right() + 1 - size.width())),
             top);
    }
    show();
    raise();
    activateWindow();
    hideTimer->start(ms);
}

void TrayBalloon::setShape(Arrow arrow) {
    m_arrow = arrow;
    const bool top = arrow == Arrow::topLeft || arrow == Arrow::topRight;
    const int arrowRoom = arrow == Arrow::none ? 0 : kArrowHeight;
    layout()->setContentsMargins(kPadding, kPadding - 2 + (top ? arrowRoom : 0), kPadding,
                                 kPadding - 2 + (top ? 0 : arrowRoom));
    layout()->activate();
    // The mask is made again only when the shape changes: a balloon shown again with the same
    // text and place costs no new bitmap.
    if (size() == m_maskSize && arrow == m_maskArrow) return;
    QBitmap mask(size());
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setPen(Qt::color1);
    painter.setBrush(Qt::color1);
    painter.drawPath(outline());
    painter.end();
    setMask(mask);
    m_maskSize = size();
    m_maskArrow = arrow;
}

QPainterPath TrayBalloon::outline() const {
    const bool top = m_arrow == Arrow::topLeft || m_arrow == Arrow::topRight;
    const bool left = m_arrow == Arrow::topLeft || m_arrow == Arrow::bottomLeft;
    const int arrowRoom = m_arrow == Arrow::none ? 0 : kArrowHeight;
    const QRectF body(0, top ? arrowRoom : 0, width() - 1, height() - 1 - arrowRoom);
    QPainterPath path;
    path.addRoundedRect(body, kCornerRadius, kCornerRadius);
    if (m_arrow == Arrow::none) return path;
    const qreal tipX = left ? kArrowInset : width() - 1 - kArrowInset;
    const qreal baseY = top ? body.top() + 1 : body.bottom() - 1;
    QPainterPath arrow;
    arrow.moveTo(tipX - kArrowHalfBase, baseY);
    arrow.lineTo(tipX, top ? 0 : height() - 1);
    arrow.lineTo(tipX + kArrowHalfBase, baseY);
    arrow.closeSubpath();
    return path.united(arrow);
}

void TrayBalloon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Window).darker(160));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawPath(outline());
}

void TrayBalloon::mousePressEvent(QMouseEvent*) {
    hideTimer->stop();
    hide();
}

void TrayBalloon::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    hideTimer->stop();
    hide();
}

void TrayBalloon::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        hideTimer->stop();
        hide();
    }
}
