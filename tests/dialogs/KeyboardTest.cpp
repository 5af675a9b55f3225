// SPDX-License-Identifier: GPL-3.0-or-later
// The windows by keyboard alone: a first focus where typing goes, a Tab order that reaches every
// control and comes round, Ctrl+Tab between the option pages, Escape and Enter.
#include "DialogsFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <set>
#include <string>
#include <vector>

namespace {

std::string nameOf(const QWidget* w) {
    if (!w) return "(none)";
    // A spin box's own edit stands for the box.
    if (w->objectName() == "qt_spinbox_lineedit") return nameOf(w->parentWidget());
    return w->objectName().toStdString();
}

// The controls the Tab key should reach in `window` now: shown, enabled, taking Tab.
std::set<std::string> reachable(QWidget& window) {
    std::set<std::string> names;
    for (QWidget* w : window.findChildren<QWidget*>())
        if (w->window() == &window && (w->focusPolicy() & Qt::TabFocus) &&
            w->isVisibleTo(&window) && w->isEnabled() && !w->focusProxy())
            names.insert(nameOf(w));
    return names;
}

// The focus after each press of `key` from where it is now, until it comes back (or 60 presses).
// A press that leaves the focus where it was (on the next link of a label) is no stop.
std::vector<std::string> round(QWidget& window, Qt::Key key = Qt::Key_Tab) {
    const QWidget* start = QApplication::focusWidget();
    const QWidget* last = start;
    std::vector<std::string> stops{nameOf(start)};
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, key);
        const QWidget* now = QApplication::focusWidget();
        if (now == last) continue;
        if (now == start) return stops;
        stops.push_back(nameOf(now));
        last = now;
    }
    stops.push_back("(never came back)");
    return stops;
}

class Keyboard : public Dialogs {
protected:
    void showActive(QWidget& shown) {
        shown.show();
        shown.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&shown));
    }
    // Every reachable control once in a round, and Shift+Tab the same round backwards.
    void expectRoundOfEveryControl(QWidget& shown, bool backwards = true) {
        const std::vector<std::string> forward = round(shown);
        EXPECT_EQ(std::set<std::string>(forward.begin(), forward.end()), reachable(shown));
        EXPECT_EQ(forward.size(), reachable(shown).size()) << "a control twice in one round";
        if (!backwards) return;
        std::vector<std::string> backward = round(shown, Qt::Key_Backtab);
        ASSERT_FALSE(backward.empty());
        std::reverse(backward.begin() + 1, backward.end());
        EXPECT_EQ(backward, forward);
    }
    QTabWidget* pages() { return options.findChild<QTabWidget*>("tabs"); }
    QWidget* headers() { return options.findChild<QWidget*>("tabHeaders"); }
};

} // namespace

// Freshly opened, the options take typing in the latitude; Tab goes round every control of the
// page shown, the headers and both buttons, on every page.
TEST_F(Keyboard, OptionsFirstFocusAndTabRound) {
    showActive(options);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "latEdt");
    QTest::keyClicks(QApplication::focusWidget(), "1");
    EXPECT_TRUE(options.latEdt->text().endsWith('1'));
    for (int page = 0; page < pages()->count(); ++page) {
        SCOPED_TRACE(page);
        pages()->setCurrentIndex(page);
        headers()->setFocus();
        const std::set<std::string> controls = reachable(options);
        for (const char* always : {"tabHeaders", "okBtn", "cancelBtn"})
            EXPECT_TRUE(controls.count(always)) << always;
        EXPECT_GT(controls.size(), 3u) << "the page has no control in the round";
        expectRoundOfEveryControl(options);
    }
    // Shown again on the page last open, the focus is on its first control.
    pages()->setCurrentIndex(1);
    options.hide();
    showActive(options);
    // The window's focus (the offscreen platform does not always say it is active again).
    EXPECT_EQ(nameOf(options.focusWidget()), "prNotifySobh");
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages from anywhere, round the ends; from a page the
// focus goes to the first control of the page that comes. On the headers the arrows turn them.
TEST_F(Keyboard, OptionsPagesByKeyboard) {
    pages()->setCurrentIndex(0);
    showActive(options);
    const int count = pages()->count();
    QTest::keyClick(options.latEdt, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages()->currentIndex(), 1);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "prNotifySobh");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "latEdt");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages()->currentIndex(), count - 1);

    options.okBtn->setFocus();
    QTest::keyClick(options.okBtn, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), options.okBtn);

    headers()->setFocus();
    // Right to left: the next tab is at the left.
    QTest::keyClick(headers(), Qt::Key_Left);
    EXPECT_EQ(pages()->currentIndex(), 1);
    QTest::keyClick(headers(), Qt::Key_Right);
    QTest::keyClick(headers(), Qt::Key_Right);
    EXPECT_EQ(pages()->currentIndex(), count - 1);
    EXPECT_EQ(QApplication::focusWidget(), headers());
}

// Enter saves from an edit, Escape leaves without saving.
TEST_F(Keyboard, OptionsEnterSavesAndEscapeCancels) {
    showActive(options);
    options.latEdt->setText("12.5");
    QTest::keyClick(options.latEdt, Qt::Key_Return);
    ASSERT_EQ(shownMessage("errorReport"), nullptr);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(program.settings.latitude, 12.5);

    showActive(options);
    options.latEdt->setText("40");
    QTest::keyClick(options.latEdt, Qt::Key_Escape);
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(program.settings.latitude, 12.5);
}

// With results listed, Tab passes through the table on to the buttons and round.
TEST_F(Keyboard, SearchTabLeavesTheResults) {
    search.resultList->setRowCount(2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            search.resultList->setItem(r, c, new QTableWidgetItem(QString::number(r * 3 + c)));
    search.resultList->setCurrentCell(0, 0);
    showActive(search);
    EXPECT_EQ(nameOf(QApplication::focusWidget()), "locationEdt");
    expectRoundOfEveryControl(search);
    EXPECT_EQ(reachable(search).count("resultList"), 1u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(search.isVisible());
}

// The about window has a first focus, a round, and closes with Escape. (Shift+Tab stays on the
// link of helpAddressLbl: Qt's label keeps a lone link's focus going backwards.)
TEST_F(Keyboard, AboutClosesWithEscape) {
    showActive(about);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    expectRoundOfEveryControl(about, false);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}
