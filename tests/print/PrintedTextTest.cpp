// SPDX-License-Identifier: GPL-3.0-or-later
// The print part's text: letters in the forms of their place in the word, and the order the
// page shows them in from left to right, numbers and Latin words left to right inside a
// right-to-left line.
#include "PrintedText.h"

#include <gtest/gtest.h>

namespace {

// clang-format off
const struct {
    const char16_t* logical;
    const char16_t* visual;
} kLines[] = {
    // Isolated, final, medial and initial forms, reversed: "تیر" is teh, yeh, reh.
    {u"تیر", u"\uFEAE\uFBFF\uFE97"},
    // A letter that joins only the one before it (reh) leaves the next in its initial form.
    {u"رجب", u"\uFE90\uFE9F\uFEAD"},
    // The non-joiner breaks the join and leaves no glyph: "ماه‌ها".
    {u"ماه\u200Cها", u"\uFE8E\uFEEB\uFEE9\uFE8E\uFEE3"},
    // Lam and alef are one letter, final after a joining letter: "سلام", "الله".
    {u"سلام", u"\uFEE1\uFEFC\uFEB3"},
    {u"لا", u"\uFEFB"},
    // A number stands left to right beside the words: "تیر ۱۴۰۵".
    {u"تیر ۱۴۰۵", u"۱۴۰۵ \uFEAE\uFBFF\uFE97"},
    // A time keeps its colon between its digits: "فجر ۰۵:۱۳".
    {u"فجر ۰۵:۱۳", u"۰۵:۱۳ \uFEAE\uFEA0\uFED3"},
    // Latin words and the space between them run left to right; the brackets around them are
    // the line's and are mirrored: "روش (Umm Qura)".
    {u"روش (Umm Qura)", u"(Umm Qura) \uFEB5\uFEED\uFEAD"},
    // An isolate's content keeps its sign on its left.
    {u"ساعت \u2066+3:30\u2069", u"+3:30 \uFE96\uFECB\uFE8E\uFEB3"},
    {u"ساعت \u2066\u22123:30\u2069", u"\u22123:30 \uFE96\uFECB\uFE8E\uFEB3"},
    // Heh and the hamza above it are the one letter Persian writes: "مؤسسهٔ".
    {u"مؤسسهٔ", u"\uFBA5\uFEB4\uFEB3\uFE86\uFEE3"},
    // A mark follows its letter: "اللّه".
    {u"اللّه", u"\uFEEA\uFEE0\u0651\uFEDF\uFE8D"},
    // A number after a Latin word belongs to its run; text with no Persian stays as it is.
    {u"Daylune 1405", u"Daylune 1405"},
};
// clang-format on

TEST(PrintedText, VisualOrderAndForms) {
    for (const auto& line : kLines) {
        const QString logical = QString::fromUtf16(line.logical);
        EXPECT_EQ(visualOrder(logical), QString::fromUtf16(line.visual))
            << logical.toStdString() << " gave " << visualOrder(logical).toStdString();
    }
}

TEST(PrintedText, EveryLetterOfTheProgramsTextsHasAForm) {
    // The Persian letters the pages use, each between two joining letters: none is left in its
    // plain (isolated) code point, which the PDF would read back as a different glyph.
    const QString letters = QString::fromUtf16(u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهیئ");
    for (const QChar letter : letters) {
        const QString word = QString(QChar(u'\u0628')) + letter + QChar(u'\u0628');
        const QString visual = visualOrder(word);
        ASSERT_EQ(visual.size(), 3) << QString(letter).toStdString();
        EXPECT_NE(visual[1], letter) << QString(letter).toStdString();
        EXPECT_GE(visual[1].unicode(), 0xFB50) << QString(letter).toStdString();
    }
}

} // namespace
