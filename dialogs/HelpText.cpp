// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpText.h"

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

QString helpMessageText(const QString& webPage, const std::filesystem::path& userGuide) {
    const QUrl address = helpAddress(webPage, userGuide);
    // A path reads from left to right, also in a right-to-left message.
    const QString shown =
        address.isLocalFile() ? "\u200E" + address.toLocalFile() + "\u200E" : address.toString();
    QString text =
        QString("براي دريافت اطلاعات بيشتر و راهنمايي به آدرس زير مراجعه نماييد").toHtmlEscaped();
    text += "<br>" + helpLink(address, shown);
    if (webPage.isEmpty()) text += "<br>" + manualPageLine().toHtmlEscaped();
    return text;
}

void openLinksOf(QLabel* label) {
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
}
