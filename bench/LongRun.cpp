// SPDX-License-Identifier: GPL-3.0-or-later
// The long-run check's driver (bench/long-run.sh starts it on a desktop of its own): the tray
// program's windows, made as the program makes them, and every path a long-running Daylune
// repeats driven many times through the commands a user's click, key or clock reaches. For each
// path it prints the resident memory (VmRSS) after a warm-up and after the repetitions, and the
// program's heap in use at the same two points.
//
//     daylune_longrun [PATH...]        REPS=500 WARMUP=20; no PATH: every path in turn
//
// TRACE=N also prints the readings every N repetitions (to stderr): a growth that comes in one
// step after the warm-up and one that keeps coming read the same at the end. QUICK_EXIT=1 ends
// the process without taking anything down, so that under heaptrack what the repetitions left
// alive is what the run "leaked": two runs of different REPS, compared, name what grows.
//
// Alarms are not waited for: the alarm timer is set to fire at once, as it does at a prayer's
// minute. The toast's ten seconds and its fades run in 1 ms steps: the steps are the same,
// only their pace is not.
#include "Alarms.h"
#include "AudioPlayer.h"
#include "Clock.h"
#include "ErrorReport.h"
#include "Faces.h"
#include "IniFile.h"
#include "LocationSearchDialog.h"
#include "OptionsDialog.h"
#include "ProgramWindows.h"
#include "Splash.h"
#include "TrayPresence.h"
#include "WallClockTimer.h"

#include <QAction>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

// Kilobytes of one of /proc/self/status's lines ("VmRSS", "RssAnon", ...).
long statusKb(const QByteArray& name) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    const QByteArray start = name + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(start))
            return line.mid(start.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Kilobytes resident.
long residentKb() {
    return statusKb("VmRSS");
}

// Kilobytes resident that are the program's own: its anonymous memory and what it shares with
// the X server. The rest of the resident memory is pages of files (the libraries' code, the
// fonts), shared with every program that maps them, which the kernel maps in 64 KB at a time as
// code runs for the first time, however rarely.
long ownKb() {
    return statusKb("RssAnon") + statusKb("RssShmem");
}

// Kilobytes that malloc has given out and not had back, in all its arenas: what the program and
// its libraries hold on the heap, without the free memory between, which the resident memory
// counts once touched.
long heapKb() {
    return long(mallinfo2().uordblks / 1024);
}

bool runUntil(const std::function<bool()>& done, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void runFor(int ms) {
    runUntil([] { return false; }, ms);
}

// Until the window system shows the window, and a little longer for its first paint.
void waitUntilShown(QWidget* window) {
    runUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    runFor(20);
}

// Runs `step` once `dialog` is on screen, from inside the loop of the dialog's exec().
void whenShown(QWidget* dialog, std::function<void()> step) {
    QTimer::singleShot(0, dialog, [dialog, step = std::move(step)] {
        waitUntilShown(dialog);
        step();
    });
}

// The geocoding service on this machine: one place for every request.
class LocalService final : public QObject {
public:
    LocalService() {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->peek(1 << 16).contains("\r\n\r\n")) return;
                    socket->readAll();
                    const QByteArray body =
                        "<?xml version=\"1.0\"?><kml><Response><name>تهران</name>"
                        "<Placemark><address>Tehran, Iran</address><Point><coordinates>"
                        "51.389,35.689,0</coordinates></Point></Placemark></Response></kml>";
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=UTF-8\r\n"
                                  "Content-Length: " +
                                  QByteArray::number(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    std::string host() const { return "http://127.0.0.1:" + std::to_string(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

struct Path {
    const char* name;
    const char* description;
    std::function<void()> once;
    // The program's state for this path, set whether or not the path is run.
    std::function<void()> before = [] {};
};

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

} // namespace

int main(int argc, char** argv) {
    DayluneApplication app(argc, argv);
    app.setApplicationName("Daylune");
    app.setLayoutDirection(Qt::RightToLeft);
    app.setQuitOnLastWindowClosed(false);
    usePersianFaces();

    const int reps = envInt("REPS", 500);
    const int warmup = envInt("WARMUP", 20);
    const int trace = envInt("TRACE", 0);

    // The clock starts where it is and stays there, but for the alarms' paths, which take it
    // from one alarm to the next as the days of a long run would: an alarm's minute is given
    // once, so the same alarm cannot be given again. It is in force before any window waits on
    // it.
    platform::ManualClock clock(QDateTime::currentDateTimeUtc());

    ProgramWindows windows;
    MainWindow& main = windows.main.window;
    MonthView& view = windows.monthView();
    Toast& toast = windows.toast();
    DayDetailsDialog& details = windows.details();
    // Made at their first use, as in the program: the options from the menu, and the search
    // from the options.
    main.tray->optionsAction->trigger();
    OptionsDialog& options = *theOptions;
    LocationSearchDialog& search = *options.locationSearch();
    options.cancelBtn->click();
    main.splash->show();
    if (!runUntil([&] { return main.tray->trayIcon->geometry().isValid(); }, 20000))
        std::fprintf(stderr, "daylune_longrun: no tray to hold the icon\n");
    main.splash->hide();

    // Repetitions that did not reach what they repeat: a path that measures nothing says so.
    int missed = 0;
    const char* pathName = "";
    int repetition = 0;
    const auto reached = [&](bool done) {
        if (done) return;
        ++missed;
        // Where on the run's clock, so that a miss can be looked for again.
        std::fprintf(stderr, "daylune_longrun: %s: repetition %d missed its end at %s UTC\n",
                     pathName, repetition, qPrintable(clock.now().toString(Qt::ISODate)));
    };
    // The clock to the program's next alarm: one that `given` says came. The alarm timer's next
    // time may be the day's refresh at midnight instead, which gives nothing; the alarm is then
    // the one after.
    const auto alarmNow = [&](const std::function<bool()>& given) {
        for (int hop = 0; hop < 3 && !given(); ++hop) {
            // Asleep until a minute before, so that a midnight on the way is the program's
            // before the alarm is (the new day's times may move it by a minute); then the last
            // minute as it runs.
            clock.sleepUntil(main.alarms->alarmTimer->deadline().addSecs(-60));
            clock.runTo(main.alarms->alarmTimer->deadline());
            clock.settle();
        }
    };
    const auto alarmsFor = [&](bool notify, bool play) {
        // Every alarm a prayer's own, none a reminder before it.
        main.settings.reminderMinutes = 0;
        main.settings.notifyPrayer = {notify, notify, notify, notify, notify};
        main.settings.playAzan = {play, play, play, play, play};
        main.alarms->scheduleNextAlarm();
    };
    const auto useService = [&](const std::string& host) {
        IniFile ini = IniFile::load(main.settingsFile);
        ini.setValue("GEOCODER", "host", host);
        ini.save(main.settingsFile);
    };
    LocalService service;
    const char* const places[] = {"تهران", "مشهد", "Tabriz", "اصفهان"};
    int placeIndex = 0;
    const auto searchOnce = [&] {
        if (!options.isVisible()) {
            main.tray->optionsAction->trigger();
            waitUntilShown(&options);
        }
        whenShown(&search, [&] {
            search.locationEdt->setText(places[placeIndex++ % 4]);
            QTest::keyClick(search.locationEdt, Qt::Key_Return);
            runUntil([&] { return search.searchButton->isEnabled(); });
            runFor(20);
            QTest::keyClick(&search, Qt::Key_Escape);
        });
        options.findPlaceButton->click();
    };

    const std::vector<Path> paths = {
        {"balloon", "the balloon (a click on the tray icon)",
         [&] {
             emit main.tray->trayIcon->activated(QSystemTrayIcon::Trigger);
             runFor(60);
         }},
        {"month-view", "the month view from the menu, then its fade and hide",
         [&] {
             main.tray->showMonthViewAction->trigger();
             waitUntilShown(&view);
             main.programLostFocus();
             runUntil([&] { return !view.isVisible(); });
         }},
        {"day-details", "today's details from the menu, closed with Escape",
         [&] {
             main.tray->todaysTimesAction->trigger();
             waitUntilShown(&details);
             QTest::keyClick(&details, Qt::Key_Escape);
             runUntil([&] { return !details.isVisible(); });
         }},
        {"options", "the options from the menu, closed with Save",
         [&] {
             main.tray->optionsAction->trigger();
             waitUntilShown(&options);
             options.okBtn->click();
             runUntil([&] { return !options.isVisible(); });
         }},
        {"place-list", "a place searched in the shipped place list and the window closed",
         searchOnce, [&] { useService(""); }},
        {"place-service", "a place searched through a geocoding service on this machine",
         searchOnce, [&] { useService(service.host()); }},
        {"toast", "the toast at an alarm, faded in, held and faded out",
         [&] {
             alarmNow([&] { return toast.isVisible(); });
             reached(runUntil([&] { return toast.isVisible(); }));
             reached(runUntil([&] { return !toast.isVisible(); }));
         },
         [&] {
             if (options.isVisible()) options.cancelBtn->click();
             useService("");
             toast.fadeIn->setInterval(1);
             toast.fadeOut->setInterval(1);
             toast.startFadeOut->setInterval(1);
             alarmsFor(true, false);
         }},
        {"call-to-prayer", "the call to prayer at an alarm, played and stopped from the menu",
         [&] {
             alarmNow([&] { return main.alarms->callToPrayerPlayer->isOpen(); });
             reached(runUntil([&] { return main.alarms->callToPrayerPlayer->isPlaying(); }));
             // Heard for a moment: a stop in the first milliseconds, while the player is still
             // joining its decoder to the output, can hang Qt 6.4's GStreamer player for good.
             runFor(300);
             emit main.tray->trayMenu->aboutToShow();
             main.tray->stopCallToPrayerAction->trigger();
             runFor(20);
         },
         [&] { alarmsFor(false, true); }},
        {"new-day", "the refresh at midnight (the clock's change, which runs the same)",
         [&] {
             emit main.alarms->alarmTimer->clockChanged();
             runFor(20);
         },
         [&] { alarmsFor(false, false); }},
    };

    QStringList chosen;
    for (int i = 1; i < argc; ++i) chosen << QString::fromLocal8Bit(argv[i]);
    std::printf(
        "| path | repetitions | resident after %d warm-up | at the end | growth | growth of its "
        "own memory | heap growth (in use) |\n|---|---|---|---|---|---|---|\n",
        warmup);
    std::fflush(stdout);
    bool failed = false;
    for (const Path& path : paths) {
        path.before();
        if (!chosen.isEmpty() && !chosen.contains(path.name)) continue;
        pathName = path.name;
        for (int i = 0; i < warmup; ++i) {
            repetition = i - warmup;
            path.once();
        }
        runFor(1600);
        const long rss0 = residentKb();
        const long own0 = ownKb();
        const long heap0 = heapKb();
        for (int i = 0; i < reps; ++i) {
            repetition = i + 1;
            path.once();
            if (trace > 0 && (i + 1) % trace == 0)
                // Which kind of memory grows: the heap's, files' pages (fonts, libraries) or
                // memory shared with the X server (window pictures).
                std::fprintf(stderr,
                             "%s %d: %ld KB resident (anonymous %ld, files %ld, shared %ld), "
                             "%ld KB heap in use, %ld KB heap in all\n",
                             path.name, i + 1, residentKb(), statusKb("RssAnon"),
                             statusKb("RssFile"), statusKb("RssShmem"), heapKb(),
                             long((mallinfo2().arena + mallinfo2().hblkhd) / 1024));
        }
        // The last balloon, the last toast: gone by themselves before the reading.
        runFor(1600);
        const long rss1 = residentKb();
        const long own1 = ownKb();
        const long heap1 = heapKb();
        std::printf("| %s: %s | %d | %ld KB | %ld KB | %+ld KB | %+ld KB | %+ld KB |\n", path.name,
                    path.description, reps, rss0, rss1, rss1 - rss0, own1 - own0, heap1 - heap0);
        std::fflush(stdout);
        if (missed > 0)
            std::fprintf(stderr, "daylune_longrun: %s: %d repetitions did not reach their end\n",
                         path.name, missed);
        failed = failed || missed > 0;
        missed = 0;
    }
    if (envInt("QUICK_EXIT", 0)) std::_Exit(failed ? 1 : 0);
    return failed ? 1 : 0;
}
