// SPDX-License-Identifier: GPL-3.0-or-later
// The ink of one part of a drawing: the pixels where the drawing with that part differs from
// the same drawing without it. The checks that texts do not run into each other (the three
// numbers of a day cell, the lines of the about window's Nastaliq paragraph) draw each part
// alone, take its ink and ask for a clear pixel between any two.
//
//     const Ink jalali(cellWith("12"), emptyCell);
//     EXPECT_TRUE(jalali.apartFrom(gregorian));
#pragma once

#include <QImage>
#include <QRect>

#include <optional>
#include <vector>

class Ink {
public:
    // Two drawings of one size.
    Ink(const QImage& drawn, const QImage& empty) : m_size(drawn.size()) {
        m_pixels.resize(std::size_t(m_size.width()) * std::size_t(m_size.height()));
        for (int y = 0; y < m_size.height(); ++y)
            for (int x = 0; x < m_size.width(); ++x)
                if (drawn.pixel(x, y) != empty.pixel(x, y)) {
                    m_pixels[index(x, y)] = true;
                    m_box |= QRect(x, y, 1, 1);
                }
    }

    // The smallest rectangle that holds the ink; empty when there is none.
    QRect box() const { return m_box; }
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < m_size.width() && y < m_size.height() &&
               m_pixels[index(x, y)];
    }
    // True when no pixel of the other lies on or beside (diagonals too) a pixel of this one.
    bool apartFrom(const Ink& other) const { return !firstTouch(other); }
    // A pixel of this ink that the other's touches, if there is one.
    std::optional<QPoint> firstTouch(const Ink& other) const {
        const QRect near = m_box.adjusted(-1, -1, 1, 1) & other.m_box;
        for (int y = near.top(); y <= near.bottom(); ++y)
            for (int x = near.left(); x <= near.right(); ++x) {
                if (!other.at(x, y)) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (at(x + dx, y + dy)) return QPoint(x + dx, y + dy);
            }
        return std::nullopt;
    }

private:
    std::size_t index(int x, int y) const {
        return std::size_t(y) * std::size_t(m_size.width()) + std::size_t(x);
    }
    QSize m_size;
    std::vector<bool> m_pixels;
    QRect m_box;
};
