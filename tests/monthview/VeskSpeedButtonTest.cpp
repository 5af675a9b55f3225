#include "VeskSpeedButton.h"

#include <QApplication>
#include <QImage>
#include <QMetaProperty>
#include <gtest/gtest.h>

namespace {

// A cell as the month view sets it up, on a plain face so that pictures compare exactly.
class DayCell : public ::testing::Test {
protected:
    void SetUp() override { setUp(cell); }
    static void setUp(TVeskSpeedButton& c) {
        c.setStyleSheet("TVeskSpeedButton { background: white; border: 1px solid gray; }"
                        "TVeskSpeedButton:pressed { background: lightgray; }");
        c.resize(33, 33);
        QFont big("Tahoma");
        big.setPixelSize(13);
        QFont small("Tahoma");
        small.setPixelSize(9);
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
    static QImage picture(TVeskSpeedButton& c) { return c.grab().toImage(); }
    // The smallest rectangle holding every pixel that differs between the two pictures.
    static QRect changed(const QImage& a, const QImage& b) {
        QRect box;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    }
    TVeskSpeedButton cell;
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
    TVeskSpeedButton cell;
    EXPECT_TRUE(cell.JalDay().isEmpty() && cell.GregDay().isEmpty() && cell.HijDay().isEmpty());
    EXPECT_EQ(cell.JalLeft() | cell.JalTop() | cell.GregLeft() | cell.GregTop() | cell.HijLeft() |
                  cell.HijTop(),
              0);
    for (const QFont& font : {cell.JalFont(), cell.GreFont(), cell.HijFont()}) {
        EXPECT_EQ(font.family(), "Tahoma");
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_FALSE(font.bold());
    }
    EXPECT_EQ(cell.focusPolicy(), Qt::NoFocus);
}

// The properties in the order they are saved with a window's layout.
TEST(DayCellConstruction, PropertyOrder) {
    const char* names[] = {"JalDay",   "JalLeft", "JalTop",  "JalFont", "GregDay",
                           "GregLeft", "GregTop", "GreFont", "HijDay",  "HijLeft",
                           "HijTop",   "HijFont", "JalColor"};
    const QMetaObject& meta = TVeskSpeedButton::staticMetaObject;
    ASSERT_EQ(meta.propertyCount() - meta.propertyOffset(), int(std::size(names)));
    for (int i = 0; i < int(std::size(names)); ++i)
        EXPECT_STREQ(meta.property(meta.propertyOffset() + i).name(), names[i]);
}

// Jalali and Hijri numbers are drawn in Persian digits, the Gregorian one as it is.
TEST_F(DayCell, DigitsOfEachCalendar) {
    TVeskSpeedButton persian;
    setUp(persian);
    cell.setJalDay("29");
    cell.setGregDay("12");
    cell.setHijDay("4");
    persian.setJalDay("۲۹");
    persian.setGregDay("12");
    persian.setHijDay("۴");
    EXPECT_EQ(picture(cell), picture(persian));
    persian.setGregDay("۱۲");
    EXPECT_NE(picture(cell), picture(persian)) << "the Gregorian day in Persian digits";
}

TEST_F(DayCell, EmptyTextsDrawOnlyTheFace) {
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
TEST_F(DayCell, FontsAreCopied) {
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
TEST_F(DayCell, MovingANumberMovesOnlyIt) {
    TVeskSpeedButton alone;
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

TEST_F(DayCell, SettersRepaintAtOnceEvenWithTheSameValue) {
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
TEST_F(DayCell, PressedSinksTheFace) {
    cell.setJalDay("29");
    const QImage up = picture(cell);
    cell.setDown(true);
    const QImage down = picture(cell);
    EXPECT_NE(up, down);
    TVeskSpeedButton emptyDown;
    setUp(emptyDown);
    emptyDown.setDown(true);
    // Where the pressed cell differs from a pressed empty one is where its number stands.
    TVeskSpeedButton emptyUp;
    setUp(emptyUp);
    EXPECT_EQ(changed(emptyDown.grab().toImage(), down), changed(emptyUp.grab().toImage(), up));
}
