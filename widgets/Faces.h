// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the windows ask for by name that a Linux desktop seldom has, and what stands in.
#pragma once

// Tahoma: a face with the Persian shapes of the digits; its UI cut first, whose compact line
// height lets two-line labels and the day cells' numbers fit the windows' fixed sizes.
void substituteMissingFaces();
