// SPDX-License-Identifier: GPL-3.0-or-later
// The tray icon in a real tray (tray-x11-test.sh starts an X server and a tray host): it answers
// clicks while a dialog is open, and what a program that runs for weeks repeats there must leave
// nothing behind. Qt keeps the pictures it renders in an application-wide pixmap cache of up to
// 10 MB; a picture keyed by something made anew each time (a window's palette, an icon) is a new
// entry every time, and it stays.
#define Q_TEST_QPIXMAPCACHE // the cache's use, which Qt exports for its own tests
#include <QPixmapCache>

#include "DayDetailsDialog.h"
#include "DesktopTaskbar.h"
#include "MainWindow.h"
#include "MonthView.h"
#include "TrayBalloon.h"
#include "TrayPresence.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <functional>

namespace {

void runFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Kilobytes in Qt's pixmap cache. Qt tells its tests the use only in megabytes, rounded up: a
// probe of known size that just tips it over into the next megabyte tells the rest.
int pixmapCacheKb() {
    const int megabytes = QPixmapCache::totalUsed();
    int low = 1;
    int high = 1024;
    while (low < high) {
        const int probeKb = (low + high) / 2;
        // 256 pixels of 4 bytes a row: a kilobyte a row, as the cache counts its cost.
        QPixmapCache::insert(
            "probe", QPixmap::fromImage(QImage(256, probeKb, QImage::Format_ARGB32_Premultiplied)));
        const bool tipped = QPixmapCache::totalUsed() > megabytes;
        QPixmapCache::remove("probe");
        if (tipped)
            high = probeKb;
        else
            low = probeKb + 1;
    }
    return megabytes * 1024 + 1 - low;
}

class InTray : public ::testing::Test {
protected:
    void SetUp() override {
        theMainWindow = &window;
        ASSERT_TRUE(runUntil([this] { return window.tray->trayIcon->geometry().isValid(); }, 10000))
            << "the icon never reached the tray";
    }
    void TearDown() override { theMainWindow = nullptr; }

    // `step` a few times first (the first showing of anything renders what every later one
    // reuses), then many times: Qt's pixmap cache and the program's widgets stay as they were.
    void expectNothingLeftBehind(const std::function<void(int)>& step) {
        for (int i = 0; i < 3; ++i) step(i);
        const int cacheKb = pixmapCacheKb();
        const qsizetype widgets = QApplication::allWidgets().size();
        for (int i = 3; i < 43; ++i) step(i);
        EXPECT_EQ(pixmapCacheKb(), cacheKb) << "KB in Qt's pixmap cache";
        EXPECT_EQ(QApplication::allWidgets().size(), widgets) << "widgets";
    }

    MainWindow window;
};

} // namespace

// A click on the icon: the balloon with today's dates, pointing at the icon.
TEST_F(InTray, BalloonsLeaveNothingBehind) {
    expectNothingLeftBehind([this](int) {
        emit window.tray->trayIcon->activated(QSystemTrayIcon::Trigger);
        runFor(60);
    });
    ASSERT_TRUE(window.tray->balloon->isVisible());
    const QRect icon = window.tray->trayIcon->geometry();
    const QRect balloon = window.tray->balloon->frameGeometry();
    EXPECT_TRUE(balloon.contains(icon.center())) << "the arrow's tip is not on the icon";
    EXPECT_LE(balloon.bottom(), icon.bottom()) << "the balloon goes below a tray at the bottom";
}

// The balloon takes the focus from the window manager, and goes as soon as the user clicks
// elsewhere: the focus goes to another window (here one of the program's own, as the month
// view of a double click would be).
TEST_F(InTray, BalloonGoesWhenTheFocusGoesElsewhere) {
    emit window.tray->trayIcon->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(runUntil([&] { return window.tray->balloon->isActiveWindow(); }, 3000))
        << "the balloon did not get the focus";
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    elsewhere.show();
    elsewhere.activateWindow();
    EXPECT_TRUE(runUntil([&] { return !window.tray->balloon->isVisible(); }, 3000))
        << "the balloon stayed after the focus went elsewhere";
}

// Each new day draws the icon again, and the tray paints the new picture.
TEST_F(InTray, NewDaysIconsLeaveNothingBehind) {
    expectNothingLeftBehind([this](int i) {
        const auto day = static_cast<std::uint16_t>(1 + i % 31);
        window.drawTrayIcon(day, day, day);
        runFor(60);
    });
}

// With today's details open, a click on the icon reaches it through the window system and shows
// the balloon: the details block no other window.
TEST_F(InTray, IconAnswersWhileTheDetailsAreOpen) {
    MonthView view;
    DayDetailsDialog details(window.settings);
    theMonthView = &view;
    theDayDetails = &details;
    window.showTodaysDetails();
    // Open as the user would find them: shown, and with the focus the desktop gave them.
    ASSERT_TRUE(runUntil([&] { return details.isVisible() && details.isActiveWindow(); }, 5000));
    QWindow* icon = nullptr;
    // The icon's own window, embedded in the tray: the one of the icon's size.
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->isVisible() && w->geometry().size() == window.tray->trayIcon->geometry().size())
            icon = w;
    ASSERT_NE(icon, nullptr) << "no window of the icon";
    window.tray->balloon->hide();
    QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(icon->width() / 2, icon->height() / 2));
    EXPECT_TRUE(runUntil([&] { return window.tray->balloon->isVisible(); }, 3000));
    details.reject();
    theDayDetails = nullptr;
    theMonthView = nullptr;
}

namespace {

template <typename Reply> using XReply = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t* c, const char* name) {
    const XReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace

// The taskbar is found from the window manager's work area as it is at the moment of placing,
// not from what Qt last heard of it: Qt 6.4 reads the work area before it listens for the root
// window's changes, so a panel's strut that arrives in between never reaches it. Here Qt stops
// listening, as it had not yet begun, and the work area changes.
TEST(Placement, TheWorkAreaAsItIsWhenTheWindowIsPlaced) {
    // The window manager writes the work area again as the windows of the tests before go.
    runFor(500);
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11 && x11->connection());
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = screen->root;
    const xcb_atom_t workArea = atomNamed(c, "_NET_WORKAREA");
    const XReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr),
        &std::free);
    ASSERT_TRUE(attributes);
    const std::uint32_t listening = attributes->your_event_mask;
    const XReply<xcb_get_property_reply_t> before(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, workArea, XCB_ATOM_CARDINAL, 0, 1024), nullptr),
        &std::free);
    ASSERT_TRUE(before && before->format == 32) << "the window manager keeps no work area";
    const std::vector<std::uint32_t> kept(
        static_cast<const std::uint32_t*>(xcb_get_property_value(before.get())),
        static_cast<const std::uint32_t*>(xcb_get_property_value(before.get())) +
            before->value_len);
    const std::uint32_t deaf = listening & ~std::uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &deaf);

    const int w = screen->width_in_pixels;
    const int h = screen->height_in_pixels;
    const auto setWorkArea = [&](std::uint32_t bottomBand) {
        const std::uint32_t area[4] = {0, 0, std::uint32_t(w), std::uint32_t(h) - bottomBand};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, workArea, XCB_ATOM_CARDINAL, 32, 4,
                            area);
        xcb_flush(c);
    };
    // A panel of 40 pixels along the bottom, then one of 60.
    for (const int band : {40, 60}) {
        setWorkArea(std::uint32_t(band));
        const platform::DesktopTaskbar found = platform::findDesktopTaskbar();
        ASSERT_TRUE(found.taskbar.has_value()) << "a panel of " << band;
        EXPECT_EQ(found.taskbar->top, h - band);
        EXPECT_EQ(found.taskbar->bottom, h);
    }

    // As it was: the tray host's panel, heard of again.
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &listening);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, workArea, XCB_ATOM_CARDINAL, 32,
                        std::uint32_t(kept.size()), kept.data());
    xcb_flush(c);
    runFor(100);
}
