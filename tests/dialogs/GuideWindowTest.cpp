// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuideWindow.h"

#include "ProgramPaths.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Each heading is turned into the anchor a link must carry: outer spaces go, inner ones become
// hyphens, Latin letters become lower case, and punctuation and the ZWNJ are dropped, so "Daylune
// و F1!" gives "daylune-و-f1".
TEST(SectionAnchor, AsTheGuidesLinksWriteThem) {
    const struct {
        const char* heading;
        const char* anchor;
    } kCases[] = {
        {"آشنایی", "آشنایی"},
        {"نماد سینی", "نماد-سینی"},
        {"اوقات شرعی و روش‌های محاسبه",
         "اوقات-شرعی-و-روشهای-محاسبه"}, // without the ZWNJ
        {"Daylune و F1!", "daylune-و-f1"},
        {"  پرونده‌ها ", "پروندهها"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(sectionAnchor(QString::fromUtf8(c.heading)).toStdString(), c.anchor) << c.heading;
}

// The guide that ships reads as a document of sections, right to left, and every link of its
// table of contents leads to a heading of it.
TEST(GuideWindow, TheShippedGuideAndItsTableOfContents) {
    GuideWindow window;
    window.resize(600, 400);
    window.load(platform::userGuideFile());
    const QTextDocument* document = window.guideText->document();
    int headings = 0;
    // An ordinary paragraph has heading level 0, so the comparison adds 1 for a heading of
    // whatever level and 0 for the rest.
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        headings += b.blockFormat().headingLevel() > 0;
    EXPECT_GE(headings, 12);
    EXPECT_EQ(document->begin().blockFormat().layoutDirection(), Qt::RightToLeft);

    std::ifstream file(platform::userGuideFile());
    std::stringstream text;
    text << file.rdbuf();
    // Captures what stands between "](#" and ")" in the Markdown source, so "[x](#abc)" gives
    // "abc"; links without a leading "#" are passed over.
    const QRegularExpression link(R"(\]\(#([^)]+)\))");
    int links = 0;
    for (auto it = link.globalMatch(QString::fromStdString(text.str())); it.hasNext(); ++links) {
        const QString anchor = it.next().captured(1);
        EXPECT_TRUE(window.goToSection(anchor)) << "no section " << anchor.toStdString();
    }
    // An unreadable file or a changed link style would leave the loop with nothing to check; this
    // count keeps that from passing.
    EXPECT_GE(links, 12);
    window.show();
    ASSERT_TRUE(window.goToSection("پروندهها"));
    EXPECT_GT(window.guideText->verticalScrollBar()->value(), 0) << "the view did not move";
    EXPECT_FALSE(window.goToSection("no-such-section"));
}

TEST(GuideWindow, AGuideThatCannotBeReadIsSaid) {
    GuideWindow window;
    window.load("/nonexistent/guide-fa.md");
    // Only the beginning is compared, so the window may add details after it.
    EXPECT_TRUE(window.guideText->toPlainText().startsWith("راهنما خوانده نشد"));
}

} // namespace
