// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user reads more, as F1 and the about window say it: the project's web page when the
// build names one, else the Persian user guide installed with the program (in the program's own
// guide window) and the manual page of daylune-cli.
#pragma once

#include <QString>

#include <filesystem>

class QLabel;
class QUrl;

// A link to the user guide, or to a web page.
QString helpLink(const QUrl& address, const QString& text);
// The user guide's address, or the web page's when the build names one.
QUrl helpAddress(const QString& webPage, const std::filesystem::path& userGuide);
// The line that names the manual page.
QString manualPageLine();
// What F1 does: the web page in the desktop's browser, else the guide in its window.
void showHelp(const QString& webPage);
// The label's links open: the user guide in the guide window, any other with the desktop's
// viewer.
void openLinksOf(QLabel* label);
