// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayCell.h"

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

const QColor DayCell::kOwnMarkColor(0x1e, 0x6f, 0xc8);

DayCell::DayCell(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
}

QFont DayCell::templateFont() {
    return interfaceFont(11);
}

void DayCell::setJalDay(const QString& text) {
    m_jalDay = text;
    repaint();
}
void DayCell::setJalLeft(int left) {
    m_jalLeft = left;
    repaint();
}
void DayCell::setJalTop(int top) {
    m_jalTop = top;
    repaint();
}
void DayCell::setJalFont(const QFont& font) {
    m_jalFont = font;
    repaint();
}
void DayCell::setGregDay(const QString& text) {
    m_gregDay = text;
    repaint();
}
void DayCell::setGregLeft(int left) {
    m_gregLeft = left;
    repaint();
}
void DayCell::setGregTop(int top) {
    m_gregTop = top;
    repaint();
}
void DayCell::setGreFont(const QFont& font) {
    m_greFont = font;
    repaint();
}
void DayCell::setHijDay(const QString& text) {
    m_hijDay = text;
    repaint();
}
void DayCell::setHijLeft(int left) {
    m_hijLeft = left;
    repaint();
}
void DayCell::setHijTop(int top) {
    m_hijTop = top;
    repaint();
}
void DayCell::setHijFont(const QFont& font) {
    m_hijFont = font;
    repaint();
}

void DayCell::setJalColor(const QColor& color) {
    m_jalColor = color;
    repaint();
}

void DayCell::setOwnMark(bool on) {
    m_ownMark = on;
    repaint();
}

void DayCell::setFocusRing(bool on) {
    m_focusRing = on;
    repaint();
}

void DayCell::paintEvent(QPaintEvent*) {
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

bool DayCell::event(QEvent* event) {
    // The hint's lines are separated by carriage returns, which a tooltip does not break on;
    // each is isolated so that a Latin Gregorian line keeps its order (isolatedLines).
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        const QString shown = QString::fromStdString(isolatedLines(toolTip().toStdString()));
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), shown, this);
        return true;
    }
    return QAbstractButton::event(event);
}
