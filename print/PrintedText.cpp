// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintedText.h"

#include <algorithm>
#include <vector>

namespace {

// A letter and its presentation forms: isolated, final, initial, medial (0 for none). A letter
// without an initial form joins only the letter before it.
struct Forms {
    char16_t letter, isolated, final, initial, medial;
};
// clang-format off
constexpr Forms kForms[] = {
    {u'\u0621', 0xFE80, 0,      0,      0     },
    {u'\u0622', 0xFE81, 0xFE82, 0,      0     },
    {u'\u0623', 0xFE83, 0xFE84, 0,      0     },
    {u'\u0624', 0xFE85, 0xFE86, 0,      0     },
    {u'\u0625', 0xFE87, 0xFE88, 0,      0     },
    {u'\u0626', 0xFE89, 0xFE8A, 0xFE8B, 0xFE8C},
    {u'\u0627', 0xFE8D, 0xFE8E, 0,      0     },
    {u'\u0628', 0xFE8F, 0xFE90, 0xFE91, 0xFE92},
    {u'\u0629', 0xFE93, 0xFE94, 0,      0     },
    {u'\u062A', 0xFE95, 0xFE96, 0xFE97, 0xFE98},
    {u'\u062B', 0xFE99, 0xFE9A, 0xFE9B, 0xFE9C},
    {u'\u062C', 0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0},
    {u'\u062D', 0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4},
    {u'\u062E', 0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8},
    {u'\u062F', 0xFEA9, 0xFEAA, 0,      0     },
    {u'\u0630', 0xFEAB, 0xFEAC, 0,      0     },
    {u'\u0631', 0xFEAD, 0xFEAE, 0,      0     },
    {u'\u0632', 0xFEAF, 0xFEB0, 0,      0     },
    {u'\u0633', 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4},
    {u'\u0634', 0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8},
    {u'\u0635', 0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC},
    {u'\u0636', 0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0},
    {u'\u0637', 0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4},
    {u'\u0638', 0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8},
    {u'\u0639', 0xFEC9, 0xFECA, 0xFECB, 0xFECC},
    {u'\u063A', 0xFECD, 0xFECE, 0xFECF, 0xFED0},
    {u'\u0641', 0xFED1, 0xFED2, 0xFED3, 0xFED4},
    {u'\u0642', 0xFED5, 0xFED6, 0xFED7, 0xFED8},
    {u'\u0643', 0xFED9, 0xFEDA, 0xFEDB, 0xFEDC},
    {u'\u0644', 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0},
    {u'\u0645', 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4},
    {u'\u0646', 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8},
    {u'\u0647', 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC},
    {u'\u0648', 0xFEED, 0xFEEE, 0,      0     },
    {u'\u0649', 0xFEEF, 0xFEF0, 0xFBE8, 0xFBE9},
    {u'\u064A', 0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4},
    {u'\u067E', 0xFB56, 0xFB57, 0xFB58, 0xFB59},
    {u'\u0686', 0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D},
    {u'\u0698', 0xFB8A, 0xFB8B, 0,      0     },
    {u'\u06A9', 0xFB8E, 0xFB8F, 0xFB90, 0xFB91},
    {u'\u06AF', 0xFB92, 0xFB93, 0xFB94, 0xFB95},
    {u'\u06C0', 0xFBA4, 0xFBA5, 0,      0     },
    {u'\u06CC', 0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF},
};
// Lam with an alef after it is one letter: isolated and final forms of each alef.
constexpr struct { char16_t alef, isolated, final; } kLamAlef[] = {
    {u'\u0622', 0xFEF5, 0xFEF6},
    {u'\u0623', 0xFEF7, 0xFEF8},
    {u'\u0625', 0xFEF9, 0xFEFA},
    {u'\u0627', 0xFEFB, 0xFEFC},
};
// clang-format on
constexpr char16_t kLam = u'\u0644';
constexpr char16_t kTatweel = u'\u0640';

const Forms* formsOf(char16_t c) {
    for (const Forms& f : kForms)
        if (f.letter == c) return &f;
    return nullptr;
}

bool joinsForward(char16_t c) {
    if (c == kTatweel) return true;
    const Forms* f = formsOf(c);
    return f && f->initial != 0;
}
bool joins(char16_t c) {
    return c == kTatweel || formsOf(c) != nullptr;
}

enum class Kind { left, right, number, neutral };

bool isIsolateStart(char16_t c) {
    return c == u'\u2066' || c == u'\u2067' || c == u'\u2068';
}
bool isFormatting(char16_t c) {
    // ZWNJ, ZWJ, LRM, RLM, the embeddings and isolates.
    return c == u'\u200C' || c == u'\u200D' || c == u'\u200E' || c == u'\u200F' ||
           (c >= u'\u202A' && c <= u'\u202E') || (c >= u'\u2066' && c <= u'\u2069');
}
bool isDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'\u06F0' && c <= u'\u06F9') ||
           (c >= u'\u0660' && c <= u'\u0669');
}
// What stands inside a number: a separator of its parts, or a sign before it.
bool isNumberPart(char16_t c) {
    return c == u':' || c == u'.' || c == u',' || c == u'/' || c == u'\u066B' || c == u'\u066C';
}
bool isSign(char16_t c) {
    return c == u'+' || c == u'-' || c == u'\u2212';
}

Kind kindOf(QChar c) {
    const char16_t u = c.unicode();
    if (isDigit(u)) return Kind::number;
    switch (c.direction()) {
    case QChar::DirL:
        return Kind::left;
    case QChar::DirR:
    case QChar::DirAL:
        return Kind::right;
    default:
        return Kind::neutral;
    }
}

} // namespace

bool isCombiningMark(QChar c) {
    return c.category() == QChar::Mark_NonSpacing;
}

QString visualOrder(const QString& logical) {
    // The heh with the hamza above it that Persian writes as one letter.
    QString text = logical;
    text.replace(QStringLiteral(u"\u0647\u0654"), QStringLiteral(u"\u06C0"));

    // One unit a letter with its marks; an isolate's content stands left to right whole.
    struct Unit {
        QString chars; // the letter (in its form) and its marks
        char16_t base = 0;
        Kind kind = Kind::neutral;
        int level = 1;
    };
    std::vector<Unit> units;
    int isolate = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (isIsolateStart(u)) ++isolate;
        if (u == u'\u2069' && isolate > 0) --isolate;
        if (isFormatting(u)) {
            // A non-joiner still breaks the join: it stands as a neutral without a glyph.
            if (u == u'\u200C') units.push_back({QString(), u, Kind::neutral, 1});
            continue;
        }
        if (isCombiningMark(c) && !units.empty() && !units.back().chars.isEmpty()) {
            units.back().chars += c;
            continue;
        }
        units.push_back({QString(c), u, isolate > 0 ? Kind::left : kindOf(c), 1});
    }

    // Forms: each letter by whether the letters around it join it; lam and alef as one.
    for (std::size_t i = 0; i < units.size(); ++i) {
        Unit& unit = units[i];
        const Forms* forms = formsOf(unit.base);
        if (!forms) continue;
        const bool fromBefore = i > 0 && joinsForward(units[i - 1].base);
        if (unit.base == kLam && i + 1 < units.size()) {
            const char16_t next = units[i + 1].base;
            const auto ligature = std::find_if(std::begin(kLamAlef), std::end(kLamAlef),
                                               [next](const auto& l) { return l.alef == next; });
            if (ligature != std::end(kLamAlef)) {
                unit.chars[0] = QChar(fromBefore ? ligature->final : ligature->isolated);
                unit.chars += units[i + 1].chars.mid(1);
                // The alef's place is kept as an empty unit, so that it joins nothing.
                units[i + 1] = {QString(), 0, Kind::right, 1};
                ++i;
                continue;
            }
        }
        const bool toAfter =
            forms->initial != 0 && i + 1 < units.size() && joins(units[i + 1].base);
        const char16_t form = fromBefore && toAfter ? forms->medial
                              : fromBefore          ? forms->final
                              : toAfter             ? forms->initial
                                                    : forms->isolated;
        if (form != 0) unit.chars[0] = QChar(form);
    }

    // Numbers take their separators and signs; neutrals resolve by their neighbours.
    const std::size_t n = units.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (units[i].kind != Kind::neutral) continue;
        const char16_t u = units[i].base;
        const bool numberBefore = i > 0 && units[i - 1].kind == Kind::number;
        const bool numberAfter = i + 1 < n && units[i + 1].kind == Kind::number;
        if ((isNumberPart(u) && numberBefore && numberAfter) || (isSign(u) && numberAfter))
            units[i].kind = Kind::number;
    }
    // A number after a left-to-right word is part of its run ("Daylune 1405").
    Kind strong = Kind::right;
    for (Unit& unit : units) {
        if (unit.kind == Kind::left || unit.kind == Kind::right) strong = unit.kind;
        if (unit.kind == Kind::number && strong == Kind::left) unit.kind = Kind::left;
    }
    for (std::size_t i = 0; i < n;) {
        if (units[i].kind != Kind::neutral) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n && units[end].kind == Kind::neutral) ++end;
        // Numbers count as right to left around neutrals; the paragraph's direction at its ends.
        const bool leftBefore = i > 0 && units[i - 1].kind == Kind::left;
        const bool leftAfter = end < n && units[end].kind == Kind::left;
        for (std::size_t k = i; k < end; ++k)
            units[k].kind = leftBefore && leftAfter ? Kind::left : Kind::right;
        i = end;
    }
    for (Unit& unit : units) unit.level = unit.kind == Kind::right ? 1 : 2;

    // Reversed from the highest level down: left-to-right runs twice, so they keep their order.
    for (int level = 2; level >= 1; --level) {
        for (std::size_t i = 0; i < n;) {
            if (units[i].level < level) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < n && units[end].level >= level) ++end;
            std::reverse(units.begin() + std::ptrdiff_t(i), units.begin() + std::ptrdiff_t(end));
            i = end;
        }
    }

    QString visual;
    visual.reserve(text.size());
    for (Unit& unit : units) {
        if (unit.chars.isEmpty()) continue;
        if (unit.level == 1) unit.chars[0] = unit.chars[0].mirroredChar();
        visual += unit.chars;
    }
    return visual;
}
