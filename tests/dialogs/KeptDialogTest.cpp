// SPDX-License-Identifier: GPL-3.0-or-later
#include "DialogsFixture.h"

#include <QDialog>

#include <functional>

// Every way of ending a dialog hides it and keeps its native window for the next showing. A
// closed window gives its native window back to the system, and each showing after would make
// a new one, leaving a little of the old behind in Qt and the X library every time.
TEST_F(Dialogs, EndedDialogsKeepTheirWindows) {
    const struct {
        const char* way;
        std::function<void(QDialog&)> end;
        int result;
    } kEnds[] = {
        {"accept", [](QDialog& d) { d.accept(); }, QDialog::Accepted},
        {"reject (Cancel, Escape)", [](QDialog& d) { d.reject(); }, QDialog::Rejected},
        {"the close box", [](QDialog& d) { d.close(); }, QDialog::Rejected},
    };
    for (QDialog* dialog : {static_cast<QDialog*>(&options), static_cast<QDialog*>(&search),
                            static_cast<QDialog*>(&packageInfo)}) {
        for (const auto& e : kEnds) {
            SCOPED_TRACE(dialog->objectName().toStdString() + ", " + e.way);
            dialog->show();
            const WId native = dialog->winId();
            int finished = -1;
            const QMetaObject::Connection watch =
                QObject::connect(dialog, &QDialog::finished, [&](int r) { finished = r; });
            e.end(*dialog);
            QApplication::processEvents();
            QObject::disconnect(watch);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(finished, e.result);
            EXPECT_TRUE(dialog->testAttribute(Qt::WA_WState_Created))
                << "its window was given back";
            dialog->show();
            EXPECT_EQ(dialog->winId(), native);
            dialog->hide();
        }
    }
}
