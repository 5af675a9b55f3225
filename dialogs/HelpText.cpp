// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpText.h"

#include "GuideWindow.h"
#include "ProgramPaths.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

QUrl helpAddress(const QString& webPage, const std::filesystem::path& userGuide) {
    if (!webPage.isEmpty()) return QUrl(webPage);
    // As UTF-8 like every text in memory: a folder of a Persian name keeps its letters.
    const std::u8string path = userGuide.u8string();
    return QUrl::fromLocalFile(
        QString::fromUtf8(reinterpret_cast<const char*>(path.data()), qsizetype(path.size())));
}

QString helpLink(const QUrl& address, const QString& text) {
    return QString("<a href=\"%1\">%2</a>")
        .arg(address.toString(QUrl::FullyEncoded).toHtmlEscaped(), text.toHtmlEscaped());
}

QString manualPageLine() {
    // The marks keep the command whole and in its own order among the Persian words.
    return QString::fromUtf8("راهنمای خط فرمان: \u200Eman daylune-cli\u200E");
}

void showHelp(const QString& webPage) {
    if (webPage.isEmpty())
        showUserGuide();
    else
        QDesktopServices::openUrl(QUrl(webPage));
}

void openLinksOf(QLabel* label) {
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) {
        if (QUrl(link) == helpAddress({}, platform::userGuideFile()))
            showUserGuide();
        else
            QDesktopServices::openUrl(QUrl(link));
    });
}
