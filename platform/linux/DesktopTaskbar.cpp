// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopTaskbar.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QtGui/qguiapplication_platform.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace platform {

namespace {

#if QT_CONFIG(xcb)
// The window manager's work area (_NET_WORKAREA) as it is now, in the screen's logical pixels.
// Qt's availableGeometry() is a copy that it keeps up to date by the root window's property
// changes, but Qt 6.4 reads the work area before it asks for those changes: a panel whose strut
// arrives in between (a desktop still starting up, a busy machine) is never seen, and the month
// view then covers it. So it is asked of the X server at each placing: two round trips.
std::optional<QRect> currentWorkArea(const QScreen& screen) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // On several monitors the work area spans them all; Qt's geometry per monitor stands.
    if (!connection || screen.virtualSiblings().size() != 1) return std::nullopt;
    const xcb_screen_t* root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!root || root->width_in_pixels == 0 || root->height_in_pixels == 0) return std::nullopt;
    constexpr char kName[] = "_NET_WORKAREA";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return std::nullopt;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, root->root, atom->atom, XCB_ATOM_CARDINAL, 0, 4),
            nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 16)
        return std::nullopt;
    const auto* area = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // X counts device pixels; Qt's screen geometry is in logical ones when it scales.
    const QRect whole = screen.geometry();
    const double sx = double(whole.width()) / root->width_in_pixels;
    const double sy = double(whole.height()) / root->height_in_pixels;
    const QRect work(whole.left() + qRound(area[0] * sx), whole.top() + qRound(area[1] * sy),
                     qRound(area[2] * sx), qRound(area[3] * sy));
    return work & whole;
}
#endif

QRect availableArea(const QScreen& screen) {
#if QT_CONFIG(xcb)
    if (const std::optional<QRect> work = currentWorkArea(screen); work && !work->isEmpty())
        return *work;
#endif
    return screen.availableGeometry();
}

} // namespace

DesktopTaskbar findDesktopTaskbar() {
    DesktopTaskbar found;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return found;
    const QRect whole = primary->geometry();
    const QRect available = availableArea(*primary);
    found.screenOrigin = {whole.left(), whole.top()};
    found.screen = {whole.width(), whole.height()};
    const ScreenRect workArea{available.left() - whole.left(), available.top() - whole.top(),
                              available.left() - whole.left() + available.width(),
                              available.top() - whole.top() + available.height()};
    found.taskbar = taskbarFromWorkArea(found.screen, workArea);
    return found;
}

} // namespace platform
