// SPDX-License-Identifier: GPL-3.0-or-later
#include "VeskSpeedButton.h"

#include "DateText.h"
#include "Faces.h"
#include "JalaliLib.h"

#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

namespace {

// One number, its top-left corner at (left, top), over the face without filling behind it.
void drawNumber(QPainter& painter, const QFont& font, const QString& text, int left, int top) {
    if (text.isEmpty()) return;
    painter.setFont(font);
    // Absolute left and left-to-right, so a right-to-left window does not mirror the position.
    painter.drawText(QRect(left, top, 1000, 1000),
                     Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextSingleLine |
                         Qt::TextDontClip | Qt::TextForceLeftToRight,
                     text);
}

} // namespace

const QColor TVeskSpeedButton::kOwnMarkColor(0x1e, 0x6f, 0xc8);

TVeskSpeedButton::TVeskSpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

QFont TVeskSpeedButton::templateFont() {
    return interfaceFont(11);
}

void TVeskSpeedButton::setJalDay(const QString& text) {
    m_jalDay = text;
    repaint();
}
void TVeskSpeedButton::setJalLeft(int left) {
    m_jalLeft = left;
    repaint();
}
void TVeskSpeedButton::setJalTop(int top) {
    m_jalTop = top;
    repaint();
}
void TVeskSpeedButton::setJalFont(const QFont& font) {
    m_jalFont = font;
    repaint();
}
void TVeskSpeedButton::setGregDay(const QString& text) {
    m_gregDay = text;
    repaint();
}
void TVeskSpeedButton::setGregLeft(int left) {
    m_gregLeft = left;
    repaint();
}
void TVeskSpeedButton::setGregTop(int top) {
    m_gregTop = top;
    repaint();
}
void TVeskSpeedButton::setGreFont(const QFont& font) {
    m_greFont = font;
    repaint();
}
void TVeskSpeedButton::setHijDay(const QString& text) {
    m_hijDay = text;
    repaint();
}
void TVeskSpeedButton::setHijLeft(int left) {
    m_hijLeft = left;
    repaint();
}
void TVeskSpeedButton::setHijTop(int top) {
    m_hijTop = top;
    repaint();
}
void TVeskSpeedButton::setHijFont(const QFont& font) {
    m_hijFont = font;
    repaint();
}

void TVeskSpeedButton::setJalColor(const QColor& color) {
    m_jalColor = color;
    repaint();
}

void TVeskSpeedButton::setOwnMark(bool on) {
    m_ownMark = on;
    repaint();
}

void TVeskSpeedButton::setFocusRing(bool on) {
    m_focusRing = on;
    repaint();
}

void TVeskSpeedButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton face;
    face.initFrom(this);
    face.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, face);

    const QColor text = palette().color(QPalette::WindowText);
    painter.setPen(m_jalColor.isValid() ? m_jalColor : text);
    drawNumber(painter, m_jalFont, m_jalDay, m_jalLeft, m_jalTop);
    painter.setPen(text);
    drawNumber(painter, m_greFont, m_gregDay, m_gregLeft, m_gregTop);
    drawNumber(painter, m_hijFont, m_hijDay, m_hijLeft, m_hijTop);
    if (m_focusRing) {
        // Inside the border the cells share, in the colour of a selection.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    if (m_ownMark) {
        // The top right corner, which the numbers leave free in every cell.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kOwnMarkColor);
        painter.drawEllipse(QRectF(width() - 8.5, 2.5, 5, 5));
    }
}

bool TVeskSpeedButton::event(QEvent* event) {
    // The hint's lines are separated by carriage returns, which a tooltip does not break on;
    // each is isolated so that a Latin Gregorian line keeps its order (isolatedLines).
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const QString shown = QString::fromStdString(isolatedLines(toolTip().toStdString()));
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shown, this);
        return true;
    }
    return QAbstractButton::event(event);
}
