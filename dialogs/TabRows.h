// The tab headers of a QTabWidget on as many rows as they need, as a tab control with several
// rows draws them: each row filled to the width, the row of the current tab next to the page.
// Qt's own tab bar keeps one row and scrolls what does not fit out of sight.
//
//     auto* rows = new TabRows(tabs, dialog);
//     rows->place(QRect(8, 8, 289, 334)); // the headers at the top, the pages under them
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

protected:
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
