// SPDX-License-Identifier: GPL-3.0-or-later
// Moves a window of ours beside the taskbar's clock end (the month view and the toast, each
// time they are shown).
#pragma once

class QWidget;

void placeBesideTaskbar(QWidget& window);
