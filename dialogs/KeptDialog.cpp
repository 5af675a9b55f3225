// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeptDialog.h"

#include <QCloseEvent>

// Ends the dialog by storing the result, hiding, then signalling; a close event is ignored and
// becomes a reject.
void KeptDialog::done(int result) {
    setResult(result);
    hide();
    if (result == Accepted)
        emit accepted();
    else if (result == Rejected)
        emit rejected();
    emit finished(result);
}

void KeptDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (isVisible()) reject();
}
