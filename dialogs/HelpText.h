// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user reads more, as the help message (F1) and the about window say it: the
// project's web page when the build names one, else the user guide installed with the program
// and the manual page of daylune-cli.
#pragma once

#include <QString>

#include <filesystem>

class QLabel;
class QUrl;

// The help message as rich text: its first line, then where to read more.
QString helpMessageText(const QString& webPage, const std::filesystem::path& userGuide);
// A link to the user guide, or to a web page.
QString helpLink(const QUrl& address, const QString& text);
// The user guide's address, or the web page's when the build names one.
QUrl helpAddress(const QString& webPage, const std::filesystem::path& userGuide);
// The line that names the manual page.
QString manualPageLine();
// The label's links open with the desktop's viewer: the browser, or the reader of the guide.
void openLinksOf(QLabel* label);
