// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorReport.h"

#include "DateText.h"

#include <QMessageBox>
#include <QSet>

#include <exception>

DayluneApplication::DayluneApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool DayluneApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("خطای ناشناخته"));
    }
    return false;
}

void reportError(const QString& message) {
    // Each line isolated: a file's name or an English cause reads as written in the window's
    // right-to-left paragraph.
    auto* box = new QMessageBox(QMessageBox::Critical, QStringLiteral("Daylune"),
                                QString::fromStdString(isolatedLines(message.toStdString())),
                                QMessageBox::Ok);
    box->setObjectName("errorReport");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void reportErrorOnce(const QString& message) {
    static QSet<QString> said;
    if (said.contains(message)) return;
    said.insert(message);
    reportError(message);
}
