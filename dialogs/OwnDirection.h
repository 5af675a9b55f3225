// SPDX-License-Identifier: GPL-3.0-or-later
// Item views of a right-to-left window whose cells hold Persian and Latin texts and numbers:
// each cell laid out in the direction of its own text, against the right edge. A Latin text
// reads and is cut short at its end, on the right, as a Persian one is at its end, on the left;
// a negative number keeps its sign before the digits, a size or a date its order.
//
//     view->setItemDelegate(new OwnDirectionDelegate(view));
#pragma once

#include <QStyledItemDelegate>

class OwnDirectionDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->direction = option->text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
        option->displayAlignment = Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
    }
};
