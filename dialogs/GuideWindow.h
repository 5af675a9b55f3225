// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide in a window of the program's own: the Persian guide that ships with Daylune
// (guide-fa.md), read as Markdown, right to left, in the interface face. Its table of contents
// leads to its sections; addresses on the web open in the desktop's browser.
//
//     showUserGuide();   // F1 in any window, and the about window's link
#pragma once

#include <QString>
#include <QWidget>

#include <filesystem>

class QTextBrowser;

class GuideWindow final : public QWidget {
    Q_OBJECT
public:
    explicit GuideWindow(QWidget* parent = nullptr);

    // Reads the guide; a file that cannot be read is said in the window instead.
    void load(const std::filesystem::path& file);
    // Scrolls to the section whose heading has that anchor (sectionAnchor); false when none has.
    bool goToSection(const QString& anchor);

    QTextBrowser* guideText = nullptr;

private:
    void followLink(const QUrl& link);
};

// The anchor of a heading as the guide's links write it (the way Markdown pages on the web name
// their headings): small letters, spaces as hyphens, nothing else but letters, marks, digits,
// hyphens and underscores; the zero-width non-joiner goes too. "روش‌های محاسبه" is
// "روشهای-محاسبه".
QString sectionAnchor(const QString& heading);

// The program's one guide window, loaded with the installed guide, shown and brought forward;
// made when first asked for, and gone when the user closes it.
GuideWindow& showUserGuide();
