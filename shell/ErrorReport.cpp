#include "ErrorReport.h"

#include <QMessageBox>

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
    auto* box =
        new QMessageBox(QMessageBox::Critical, QStringLiteral("Daylune"), message, QMessageBox::Ok);
    box->setObjectName("errorReport");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}
