// SPDX-License-Identifier: GPL-3.0-or-later
// The faces of the program's windows: Vazirmatn UI, which ships with Daylune (fonts/ beside its
// data, SIL Open Font License), for every text, Persian digits included; an installed Nastaliq
// for the few calligraphic titles.
//
//     usePersianFaces();                       // once, at start, before any window is made
//     label->setFont(interfaceFont(11, true));
#pragma once

#include <QFont>

// Registers the shipped faces and makes the interface face the application's. Where the files
// are missing (a broken install), the interface face stands for the Noto Arabic UI face the
// system carries, as the calligraphic one does for a missing Nastaliq. False when they are.
bool usePersianFaces();

// The interface face at a size in pixels, so that a screen of another density keeps the fixed
// windows' texts inside their boxes.
QFont interfaceFont(int pixelSize, bool bold = false);

// The calligraphic face of the splash's, the month's and the about window's titles.
QFont calligraphyFont(int pixelSize);
