// SPDX-License-Identifier: GPL-3.0-or-later
#include "TabRows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

TabRows::TabRows(QTabWidget* tabs, QWidget* parent) : QWidget(parent), m_tabs(tabs) {
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    m_tabs->tabBar()->hide();
    // The hidden tab bar is the tab widget's focus proxy: a focus given to the tab widget (the
    // dialog's first focus, a Tab round the window) would go nowhere and stay there.
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setFocusProxy(this);
    setFocusPolicy(Qt::StrongFocus);
    connect(m_tabs, &QTabWidget::currentChanged, this, qOverload<>(&QWidget::update));
    // Ctrl+Tab goes up from the focus to the window: caught at the tab widget (before its own
    // turn, which would leave the focus to chance) or, from outside the pages, at the window.
    m_tabs->installEventFilter(this);
    if (parent) parent->window()->installEventFilter(this);
}

void TabRows::turn(int step) {
    const int count = m_tabs->count();
    if (count < 2) return;
    // The focus in the page that goes moves to the first stop of the page that comes.
    const QWidget* focus = QApplication::focusWidget();
    const bool inPage = focus && focus != this && m_tabs->isAncestorOf(focus);
    m_tabs->setCurrentIndex(((m_tabs->currentIndex() + step) % count + count) % count);
    if (inPage) focusPage();
}

void TabRows::focusPage() {
    QWidget* page = m_tabs->currentWidget();
    if (page)
        for (QWidget* w = page->nextInFocusChain(); w != page && page->isAncestorOf(w);
             w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window()) && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
    setFocus(Qt::TabFocusReason);
}

bool TabRows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & Qt::ControlModifier &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            turn(key->key() == Qt::Key_Backtab || key->modifiers() & Qt::ShiftModifier ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TabRows::keyPressEvent(QKeyEvent* event) {
    // The arrows move the way they point: in a right-to-left window the next tab is at the left.
    const int forward = isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
    const int back = isRightToLeft() ? Qt::Key_Right : Qt::Key_Left;
    if (event->key() == forward)
        turn(1);
    else if (event->key() == back)
        turn(-1);
    else if (event->key() == Qt::Key_Home)
        m_tabs->setCurrentIndex(0);
    else if (event->key() == Qt::Key_End)
        m_tabs->setCurrentIndex(m_tabs->count() - 1);
    else
        QWidget::keyPressEvent(event);
}

void TabRows::place(const QRect& area) {
    setGeometry(area.x(), area.y(), area.width(), 0);
    const int height = rowCount() * (m_tabs->count() ? headerSize(0).height() : 0);
    setGeometry(area.x(), area.y(), area.width(), height);
    // The pages' frame starts where the headers end.
    m_tabs->setGeometry(area.x(), area.y() + height, area.width(), area.height() - height);
}

QStyleOptionTab TabRows::option(int index) const {
    QStyleOptionTab opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = m_tabs->tabText(index);
    opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (index == m_tabs->currentIndex()) opt.state |= QStyle::State_Selected;
    if (index == m_hover) opt.state |= QStyle::State_MouseOver;
    return opt;
}

QSize TabRows::headerSize(int index) const {
    // As QTabBar measures its tabs: the text, the style's spaces around it, then the style's say.
    const QStyleOptionTab opt = option(index);
    const int hSpace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, this);
    const int vSpace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, this);
    const QSize text(fontMetrics().horizontalAdvance(opt.text) + hSpace,
                     fontMetrics().height() + vSpace);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, text, this);
}

std::vector<std::vector<int>> TabRows::rows() const {
    std::vector<std::vector<int>> rows;
    int used = 0;
    for (int i = 0; i < m_tabs->count(); ++i) {
        const int width = headerSize(i).width();
        if (rows.empty() || (used + width > this->width() && !rows.back().empty())) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += width;
    }
    // The row of the current tab goes next to the page; the rows keep their turn.
    const auto current = std::find_if(rows.begin(), rows.end(), [this](const auto& row) {
        return std::find(row.begin(), row.end(), m_tabs->currentIndex()) != row.end();
    });
    if (current != rows.end()) std::rotate(rows.begin(), current + 1, rows.end());
    return rows;
}

int TabRows::rowCount() const {
    return int(rows().size());
}

std::vector<QRect> TabRows::tabRects() const {
    std::vector<QRect> rects(std::size_t(m_tabs->count()));
    const std::vector<std::vector<int>> all = rows();
    const int height = all.empty() ? 0 : headerSize(0).height();
    for (std::size_t r = 0; r < all.size(); ++r) {
        const std::vector<int>& row = all[r];
        int natural = 0;
        for (const int i : row) natural += headerSize(i).width();
        // Every row but a lone last one is filled to the width, the extra shared out.
        const bool fill = all.size() > 1;
        const int extra = fill ? std::max(0, width() - natural) : 0;
        int x = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            int w = headerSize(row[k]).width() + extra / int(row.size());
            if (fill && k + 1 == row.size()) w = width() - x;
            // Right to left: the first tab at the right edge.
            const int left = isRightToLeft() ? width() - x - w : x;
            rects[std::size_t(row[k])] = QRect(left, int(r) * height, w, height);
            x += w;
        }
    }
    return rects;
}

int TabRows::tabAt(const QPoint& point) const {
    const std::vector<QRect> rects = tabRects();
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(point)) return int(i);
    return -1;
}

void TabRows::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const std::vector<QRect> rects = tabRects();
    const int current = m_tabs->currentIndex();
    // The current header last, over its neighbours' edges.
    for (int i = 0; i < int(rects.size()); ++i) {
        if (i == current) continue;
        QStyleOptionTab opt = option(i);
        opt.rect = rects[std::size_t(i)];
        painter.drawControl(QStyle::CE_TabBarTab, opt);
    }
    if (current >= 0 && current < int(rects.size())) {
        QStyleOptionTab opt = option(current);
        opt.rect = rects[std::size_t(current)];
        painter.drawControl(QStyle::CE_TabBarTab, opt);
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = opt.rect.adjusted(3, 3, -3, -3);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

void TabRows::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0) m_tabs->setCurrentIndex(index);
}

void TabRows::mouseMoveEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (index == m_hover) return;
    m_hover = index;
    update();
}

void TabRows::leaveEvent(QEvent*) {
    m_hover = -1;
    update();
}
