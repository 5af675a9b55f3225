// SPDX-License-Identifier: GPL-3.0-or-later
#include "DayCell.h"

#include "DateText.h"
#include "Faces.h"

#include <QLabel>

#include <QApplication>
#include <QImage>
#include <QMetaProperty>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// A cell as the month view sets it up, on a plain face so that pictures compare exactly.
class DayCellTest : public ::testing::Test {
protected:
    void SetUp() override { setUp(cell); }
    static void setUp(DayCell& c) {
        c.setStyleSheet("DayCell { background: white; border: 1px solid gray; }"
                        "DayCell:pressed { background: lightgray; }");
        c.resize(33, 33);
        const QFont big = interfaceFont(13);
        const QFont small = interfaceFont(9);
        c.setJalLeft(14);
        c.setJalTop(8);
        c.setJalFont(big);
        c.setGregLeft(3);
        c.setGregTop(4);
        c.setGreFont(small);
        c.setHijLeft(4);
        c.setHijTop(17);
        c.setHijFont(small);
    }
    static QImage picture(DayCell& c) { return c.grab().toImage(); }
    // The smallest rectangle holding every pixel that differs between the two pictures.
    static QRect changed(const QImage& a, const QImage& b) {
        QRect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    }
    DayCell cell;
};

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

TEST(DayCellConstruction, EmptyTextsZeroPositionsAndTheTemplateFont) {
    DayCell cell;
    EXPECT_TRUE(cell.JalDay().isEmpty() && cell.GregDay().isEmpty() && cell.HijDay().isEmpty());
    EXPECT_EQ(cell.JalLeft() | cell.JalTop() | cell.GregLeft() | cell.GregTop() | cell.HijLeft() |
                  cell.HijTop(),
              0);
    for (const QFont& font : {cell.JalFont(), cell.GreFont(), cell.HijFont()}) {
        EXPECT_EQ(font.family(), interfaceFont(11).family());
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_FALSE(font.bold());
    }
    EXPECT_EQ(cell.focusPolicy(), Qt::NoFocus);
}

// What a right-to-left tooltip or balloon (a label in a right-to-left window) shows of a hint's
// Gregorian line under its Persian lines: through isolatedLines, "25 Dec 2026" with the day's
// number leftmost and the year rightmost, as written; as it was composed, the number moves to
// the end of the right-to-left paragraph ("Dec 2026 25").
TEST(HintText, TheGregorianLineReadsAsWritten) {
    const auto picture = [](const QString& text, Qt::LayoutDirection direction) {
        QLabel label;
        label.setLayoutDirection(direction);
        label.setText(text);
        label.adjustSize();
        return label.grab().toImage();
    };
    // The widths of the words of the picture's lowest line, left to right: runs of columns with
    // ink, apart where three or more columns have none.
    const auto lastLineWords = [](const QImage& image) {
        const QRgb paper = image.pixel(0, 0);
        const auto ink = [&](int x, int y) { return image.pixel(x, y) != paper; };
        const auto rowHasInk = [&](int y) {
            for (int x = 0; x < image.width(); ++x)
                if (ink(x, y)) return true;
            return false;
        };
        int bottom = image.height() - 1;
        while (bottom > 0 && !rowHasInk(bottom)) --bottom;
        int top = bottom;
        while (top > 0 && rowHasInk(top - 1)) --top;
        std::vector<int> widths;
        int start = -1, lastInk = -10;
        for (int x = 0; x < image.width(); ++x) {
            bool any = false;
            for (int y = top; y <= bottom; ++y) any = any || ink(x, y);
            if (!any) continue;
            if (x - lastInk > 3) {
                if (start >= 0) widths.push_back(lastInk - start + 1);
                start = x;
            }
            lastInk = x;
        }
        if (start >= 0) widths.push_back(lastInk - start + 1);
        return widths;
    };
    const auto widthOf = [&](const char* word) {
        const std::vector<int> w = lastLineWords(picture(word, Qt::LeftToRight));
        return w.size() == 1 ? w.front() : -1;
    };
    // Which word each one is, by the nearest width: the digits of a line among Persian lines
    // may come from another face, a pixel or two wider.
    const std::vector<int> words = {widthOf("25"), widthOf("Dec"), widthOf("2026")};
    const auto order = [&](const std::vector<int>& widths) {
        std::vector<int> which;
        for (const int w : widths) {
            int best = 0;
            for (int i = 1; i < int(words.size()); ++i)
                if (std::abs(words[i] - w) < std::abs(words[best] - w)) best = i;
            which.push_back(best);
        }
        return which;
    };
    const QString hint = "۴ دی ۱۴۰۵\r۵ رجب ۱۴۴۸\r25 Dec 2026";
    EXPECT_EQ(order(lastLineWords(picture(QString::fromStdString(isolatedLines(hint.toStdString())),
                                          Qt::RightToLeft))),
              (std::vector<int>{0, 1, 2}));
    QString composed = hint;
    composed.replace('\r', '\n');
    EXPECT_EQ(order(lastLineWords(picture(composed, Qt::RightToLeft))),
              (std::vector<int>{1, 2, 0}));
}

// The properties in the order they are saved with a window's layout.
TEST(DayCellConstruction, PropertyOrder) {
    const char* names[] = {"JalDay",   "JalLeft", "JalTop",   "JalFont", "GregDay",
                           "GregLeft", "GregTop", "GreFont",  "HijDay",  "HijLeft",
                           "HijTop",   "HijFont", "JalColor", "OwnMark"};
    const QMetaObject& meta = DayCell::staticMetaObject;
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), int(std::size(names)));
    for (int i = 0; i < int(std::size(names)); ++i)
        EXPECT_STREQ(meta.property(meta.propertyOffset() + i).name(), names[i]);
}

// A day with an event of the user's own carries a dot in its top right corner, and only it.
TEST_F(DayCellTest, OwnMarkInTheCorner) {
    cell.setJalDay("12");
    const QImage plain = picture(cell);
    cell.setOwnMark(true);
    const QImage marked = picture(cell);
    cell.setOwnMark(false);
    EXPECT_EQ(picture(cell), plain);
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != marked.pixel(x, y)) {
                ++changed;
                EXPECT_GE(x, plain.width() - 10) << x << "," << y;
                EXPECT_LT(y, 10) << x << "," << y;
            }
    EXPECT_GT(changed, 5);
    EXPECT_EQ(QColor(marked.pixel(plain.width() - 6, 5)), DayCell::kOwnMarkColor);
}

TEST_F(DayCellTest, EmptyTextsDrawOnlyTheFace) {
    const QImage face = picture(cell);
    cell.setJalDay("29");
    cell.setGregDay("12");
    const QImage two = picture(cell);
    EXPECT_NE(two, face);
    cell.setHijDay("4");
    EXPECT_NE(picture(cell), two) << "the Hijri number not drawn beside the other two";
    cell.setJalDay("");
    cell.setGregDay("");
    cell.setHijDay("");
    EXPECT_EQ(picture(cell), face);
}

// A bold Jalali font leaves the other two regular, and the cell keeps its own copy.
TEST_F(DayCellTest, FontsAreCopied) {
    QFont bold = cell.JalFont();
    bold.setBold(true);
    cell.setJalFont(bold);
    bold.setBold(false);
    bold.setPixelSize(30);
    EXPECT_TRUE(cell.JalFont().bold());
    EXPECT_EQ(cell.JalFont().pixelSize(), 13);
    EXPECT_FALSE(cell.GreFont().bold());
    EXPECT_FALSE(cell.HijFont().bold());
}

// Moving a number changes only the pixels that number covers before or after the move.
TEST_F(DayCellTest, MovingANumberMovesOnlyIt) {
    DayCell alone;
    setUp(alone);
    alone.setGregDay("12");
    const QImage aloneBefore = picture(alone);
    alone.setGregLeft(5);
    const QRect gregorianPixels = changed(aloneBefore, picture(alone));

    cell.setJalDay("29");
    cell.setGregDay("12");
    cell.setHijDay("4");
    const QImage before = picture(cell);
    cell.setGregLeft(5);
    const QRect box = changed(before, picture(cell));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(gregorianPixels.contains(box)) << "another number moved too";
}

TEST_F(DayCellTest, SettersRepaintAtOnceEvenWithTheSameValue) {
    cell.show();
    QApplication::processEvents();
    PaintCounter counter;
    cell.installEventFilter(&counter);
    cell.setJalLeft(cell.JalLeft());
    cell.setHijDay(cell.HijDay());
    cell.setGreFont(cell.GreFont());
    EXPECT_EQ(counter.paints, 3) << "not painted during the call";
    cell.removeEventFilter(&counter);
}

// Pressed, the face sinks; the numbers stay where they were.
TEST_F(DayCellTest, PressedSinksTheFace) {
    cell.setJalDay("29");
    const QImage up = picture(cell);
    cell.setDown(true);
    const QImage down = picture(cell);
    EXPECT_NE(up, down);
    DayCell emptyDown;
    setUp(emptyDown);
    emptyDown.setDown(true);
    // Where the pressed cell differs from a pressed empty one is where its number stands.
    DayCell emptyUp;
    setUp(emptyUp);
    EXPECT_EQ(changed(emptyDown.grab().toImage(), down), changed(emptyUp.grab().toImage(), up));
}
