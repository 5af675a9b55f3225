// SPDX-License-Identifier: GPL-3.0-or-later
// The notification service of the freedesktop.org desktops on the session bus, through Qt's
// D-Bus module (which Qt's own tray icon has loaded already). Every call waits for its answer in
// the event loop, never in place: a service that the bus has to start first, or one that hangs,
// holds up nothing else.
#include "DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace platform {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// A service that is not running yet is started by the bus at the first call (Xfce's, dunst),
// which takes about a second; one that has not answered within this long counts as none, and
// the notices come back to be shown another way.
constexpr int kAnswerMs = 5000;

// The installed program's icon and menu entry (packaging/): the service shows the icon and,
// where it groups notices by program, files them under the entry's name.
const QString kProgramName = QStringLiteral("Daylune");
const QString kIconName = QStringLiteral("daylune");
const QString kDesktopEntry = QStringLiteral("daylune");

// The urgency levels of the freedesktop.org notification protocol: 0 low, 1 normal, 2 critical.
constexpr uchar kNormalUrgency = 1;

QDBusMessage serviceCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

// QtDBus hands a bus's signals only to slots named by their signatures, so the service's two
// signals come to this object, which passes them on.
class SignalRelay final : public QObject {
    Q_OBJECT
public:
    std::function<void(uint id, const QString& key)> actionInvoked;
    std::function<void(uint id)> closed;

public slots:
    void onActionInvoked(uint id, const QString& key) { actionInvoked(id, key); }
    void onNotificationClosed(uint id, uint /*reason*/) { closed(id); }
};

} // namespace

struct DesktopNotifications::Service {
    explicit Service(DesktopNotifications& notifications) : owner(notifications) {}

    void notify(const QList<DesktopNotice>& notices, const QStringList& capabilities,
                const QHash<QString, int>& withdrawnBefore);
    void close(uint id) {
        QDBusMessage message = serviceCall(QStringLiteral("CloseNotification"));
        message << id;
        QDBusConnection::sessionBus().send(message);
    }

    DesktopNotifications& owner;
    SignalRelay relay;
    // The notices on screen that offer an action, by the service's id: the action's key.
    QHash<uint, QString> offered;
    // How many times each action was withdrawn, so that a notice still on its way when its
    // action is withdrawn is closed as it arrives.
    QHash<QString, int> withdrawals;
};

DesktopNotifications::DesktopNotifications(QObject* parent)
    : QObject(parent), m_service(std::make_unique<Service>(*this)) {
    m_service->relay.actionInvoked = [this](uint id, const QString& key) {
        // Another program's notices, and a key ours never offered, are not ours to act on.
        if (!key.isEmpty() && m_service->offered.value(id) == key) emit actionInvoked(key);
    };
    m_service->relay.closed = [this](uint id) { m_service->offered.remove(id); };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), &m_service->relay,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"),
                &m_service->relay, SLOT(onNotificationClosed(uint, uint)));
}

// A notice whose action this program can no longer take goes with it.
DesktopNotifications::~DesktopNotifications() {
    for (auto it = m_service->offered.cbegin(); it != m_service->offered.cend(); ++it)
        m_service->close(it.key());
}

void DesktopNotifications::send(const QList<DesktopNotice>& notices) {
    if (notices.isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        emit refused(notices);
        return;
    }
    QHash<QString, int> withdrawnBefore;
    for (const DesktopNotice& notice : notices)
        withdrawnBefore.insert(notice.actionKey, m_service->withdrawals.value(notice.actionKey));
    // Asked at every send: the service may be another one since (a desktop restarted).
    auto* asked = new QDBusPendingCallWatcher(
        bus.asyncCall(serviceCall(QStringLiteral("GetCapabilities")), kAnswerMs), this);
    connect(asked, &QDBusPendingCallWatcher::finished, this,
            [this, notices, withdrawnBefore](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                const QDBusPendingReply<QStringList> capabilities = *answer;
                if (capabilities.isError()) {
                    emit refused(notices);
                    return;
                }
                m_service->notify(notices, capabilities.value(), withdrawnBefore);
            });
}

void DesktopNotifications::Service::notify(const QList<DesktopNotice>& notices,
                                           const QStringList& capabilities,
                                           const QHash<QString, int>& withdrawnBefore) {
    const bool actions = capabilities.contains(QStringLiteral("actions"));
    // Where the body is read as markup, a "<" or "&" of a user's text must not be taken for it.
    const bool markup = capabilities.contains(QStringLiteral("body-markup"));
    struct Batch {
        QList<DesktopNotice> refused;
        qsizetype waiting = 0;
    };
    const auto batch = std::make_shared<Batch>();
    batch->waiting = notices.size();
    for (const DesktopNotice& notice : notices) {
        const bool withAction = actions && !notice.actionKey.isEmpty();
        QStringList actionList;
        if (withAction) actionList << notice.actionKey << notice.actionLabel;
        const QVariantMap hints{
            {QStringLiteral("urgency"), QVariant::fromValue(kNormalUrgency)},
            {QStringLiteral("desktop-entry"), kDesktopEntry},
        };
        QDBusMessage message = serviceCall(QStringLiteral("Notify"));
        // Name, no notice replaced, icon, title, body, actions, hints, and how long it shows: a
        // notice with an action until it is closed, any other as long as the service's own.
        message << kProgramName << uint(0) << kIconName << notice.title
                << (markup ? notice.body.toHtmlEscaped() : notice.body) << actionList << hints
                << int(withAction ? 0 : -1);
        auto* sent = new QDBusPendingCallWatcher(
            QDBusConnection::sessionBus().asyncCall(message, kAnswerMs), &owner);
        QObject::connect(
            sent, &QDBusPendingCallWatcher::finished, &owner,
            [this, batch, notice, withAction, withdrawnBefore](QDBusPendingCallWatcher* answer) {
                answer->deleteLater();
                const QDBusPendingReply<uint> id = *answer;
                if (id.isError()) {
                    batch->refused << notice;
                } else if (withAction) {
                    if (withdrawals.value(notice.actionKey) !=
                        withdrawnBefore.value(notice.actionKey))
                        close(id.value());
                    else
                        offered.insert(id.value(), notice.actionKey);
                }
                if (--batch->waiting == 0 && !batch->refused.isEmpty())
                    emit owner.refused(batch->refused);
            });
    }
}

void DesktopNotifications::withdraw(const QString& key) {
    ++m_service->withdrawals[key];
    for (auto it = m_service->offered.begin(); it != m_service->offered.end();) {
        if (it.value() != key) {
            ++it;
            continue;
        }
        m_service->close(it.key());
        it = m_service->offered.erase(it);
    }
}

} // namespace platform

#include "DesktopNotifications.moc"
