// SPDX-License-Identifier: GPL-3.0-or-later
// The tab headers of a QTabWidget on as many rows as they need, as a tab control with several
// rows draws them: each row filled to the width, the row of the current tab next to the page.
// Qt's own tab bar keeps one row and scrolls what does not fit out of sight.
//
// By keyboard the headers are one stop of the Tab order (made before the pages are added, they
// come before the pages' controls), where the arrow keys choose the tab; Ctrl+Tab and
// Ctrl+Shift+Tab go to the next and the previous page from anywhere in the window.
//
//     auto* rows = new TabRows(tabs, dialog);  // before the pages are added
//     ...                                      // the pages
//     rows->place(QRect(8, 8, 289, 334));      // the headers at the top, the pages under them
#pragma once

#include <QStyleOptionTab>
#include <QWidget>

#include <vector>

class QTabWidget;

class TabRows final : public QWidget {
public:
    TabRows(QTabWidget* tabs, QWidget* parent);

    // Takes the top of `area` for the headers and gives the rest to the tab widget's pages.
    void place(const QRect& area);

    // The headers' rectangles in this widget, by tab index.
    std::vector<QRect> tabRects() const;
    int rowCount() const;

    // The page `step` tabs after the current one, round the end.
    void turn(int step);
    // The focus to the first control of the current page (to the headers on a page without one).
    void focusPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QStyleOptionTab option(int index) const;
    QSize headerSize(int index) const;
    std::vector<std::vector<int>> rows() const;
    int tabAt(const QPoint& point) const;

    QTabWidget* m_tabs;
    int m_hover = -1;
};
