// SPDX-License-Identifier: GPL-3.0-or-later
// A line of Persian text as the print part draws it: its letters in the presentation forms of
// their place in the word, in the order they stand on the page from left to right.
//
//     visualOrder(u"تیر ۱۴۰۵");   // u"۱۴۰۵ ﺮﯿﺗ": the number on the left, the word's letters
//                                  // reversed in their final, medial and initial forms
//
// Why not let Qt shape the text: the face's contextual alternates (a yeh before reh, a teh before
// alef) are glyphs that no character maps to, and a PDF names a glyph's text only by the
// character that maps to it; Qt's PDFs lose those letters to every reader of the text (copying,
// searching, pdftotext). Drawn from the presentation forms, every glyph is a character's, and
// the page reads back as written; the face's forms are its own designs.
//
// The order follows the Unicode bidirectional algorithm for a right-to-left paragraph, as far
// as the program's texts need it: letters right to left; numbers, Latin words and what an
// isolate (U+2066..U+2069) encloses left to right; neutrals between two left-to-right runs
// left to right, the others right to left; brackets mirrored in right-to-left runs. Combining
// marks (a shadda) follow their letter. The zero-width non-joiner breaks a join and is dropped,
// as are the direction marks.
#pragma once

#include <QString>

QString visualOrder(const QString& logical);

// Whether a character is a combining mark that the print part lays over the letter before it.
bool isCombiningMark(QChar c);
