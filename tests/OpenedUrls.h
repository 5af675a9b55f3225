// SPDX-License-Identifier: GPL-3.0-or-later
// Stands in for the desktop's viewer of one kind of address while it lives: what the program
// asks QDesktopServices::openUrl() to open with that scheme is kept here instead of opened.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class OpenedUrls final : public QObject {
    Q_OBJECT
public:
    explicit OpenedUrls(const QString& scheme) : m_scheme(scheme) {
        QDesktopServices::setUrlHandler(m_scheme, this, "open");
    }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(m_scheme); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }

private:
    QString m_scheme;
};
