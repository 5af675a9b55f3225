// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog that is made once and shown again and again: ending it (its buttons, Escape, the
// window's close box) hides it, and its window stays for the next showing.
//
// Qt (since 6.3) closes a dialog that ends, and a closed window gives its native window back
// to the system; the next showing makes a new one. Each round leaves a little behind in Qt and
// the X library (a connection of the focus tracking, a few bytes of requests), about 160 bytes
// a showing for as long as the program runs.
#pragma once

#include <QDialog>

class KeptDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // As QDialog's: the result set, exec() returning it, accepted() or rejected() and
    // finished() emitted; only the window is hidden instead of closed.
    void done(int result) override;

protected:
    // The close box ends the dialog as Escape does, and the window is kept.
    void closeEvent(QCloseEvent* event) override;
};
