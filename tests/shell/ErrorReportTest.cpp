// SPDX-License-Identifier: GPL-3.0-or-later
#include "ErrorReport.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// An object whose handling of one kind of event fails, as a broken operation would.
class Failing final : public QObject {
public:
    int handled = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("فایل تنظیمات خوانده نشد");
        if (e->type() == QEvent::User + 1) ++handled;
        return QObject::event(e);
    }
};

QMessageBox* shownReport() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "errorReport" && w->isVisible()) return static_cast<QMessageBox*>(w);
    return nullptr;
}

} // namespace

// A failure that reaches the event loop is shown with its message, and the program goes on.
TEST(ErrorReport, ShowsTheMessageAndGoesOn) {
    Failing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 1)));
    QCoreApplication::processEvents();
    QMessageBox* report = shownReport();
    ASSERT_NE(report, nullptr);
    // Shown as an isolated line (isolatedLines); the words are the message's.
    QString shown = report->text();
    EXPECT_TRUE(shown.startsWith(QString(QChar(0x200F)) + QChar(0x2068))) << shown.toStdString();
    shown.remove(QChar(0x200F)).remove(QChar(0x2068)).remove(QChar(0x2069));
    EXPECT_EQ(shown.toStdString(), "فایل تنظیمات خوانده نشد");
    EXPECT_EQ(report->icon(), QMessageBox::Critical);
    EXPECT_EQ(target.handled, 1) << "the event after the failure was not delivered";
    report->close();
    QCoreApplication::processEvents();
}

// A failure that is not a standard exception is reported too, without a message of its own.
TEST(ErrorReport, UnknownFailure) {
    class Odd final : public QObject {
    public:
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) throw 42;
            return QObject::event(e);
        }
    } target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QMessageBox* report = shownReport();
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(report->text().isEmpty());
    report->close();
    QCoreApplication::processEvents();
}
