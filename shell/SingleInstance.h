// SPDX-License-Identifier: GPL-3.0-or-later
// One Daylune per user and desktop: a second start hands over to the running one and exits,
// instead of adding a second tray icon.
#pragma once

#include "InstanceChannel.h"

#include <QObject>
#include <QString>

#include <filesystem>

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // `key` tells users and desktops apart: the same key is the same instance.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);

    // True when a running instance answered and was asked to show itself: this one should
    // exit. Otherwise this one becomes the running instance and listens for later starts.
    bool handOverToRunning();

    // Where instances of this key meet: a socket in the user's private runtime folder; empty
    // when there is none.
    static QString socketPath(const QString& key);

signals:
    // A later start asked this instance to show itself.
    void activationRequested();

private:
    std::filesystem::path m_path;
    platform::InstanceChannel m_channel;
};

// This user's key on this desktop.
QString singleInstanceKey();
