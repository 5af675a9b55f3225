// SPDX-License-Identifier: GPL-3.0-or-later
#include "Faces.h"

#include <QFont>
#include <QStringList>

void substituteMissingFaces() {
    QFont::insertSubstitutions("Tahoma", QStringList{"Noto Sans Arabic UI", "Noto Sans Arabic"});
}
