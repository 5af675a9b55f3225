// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts, those of its message boxes' buttons and its file chooser, in Persian: from the
// Persian translation of Qt that the system carries (Debian's qt6-translations-l10n).
#pragma once

class QApplication;
class QCoreApplication;

// Installs the translation on `app`, which keeps it. False when the system has none: Qt's
// texts stay English.
bool installQtPersian(QCoreApplication& app);

// No underlined mnemonics in any window or menu: the translation's texts carry them ("&کپی"),
// and the underline breaks the joining of the letters around it ("ک_پی"). The keys still work
// with Alt.
void hideMnemonics(QApplication& app);
