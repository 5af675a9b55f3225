// SPDX-License-Identifier: GPL-3.0-or-later
// The print part: lays the texts of Pages.h out on pages with QPainter, right to left, in the
// interface's face, and sends them to a PDF file or a printer (printPages loads it).
//
// Every page is drawn in points (1/72 inch) from the top right corner of its margins, whatever
// the device's resolution: the painter is scaled once per page.
#include "PrintJob.h"
#include "PrintedText.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRawFont>
#include <QTextOption>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

using timetable::CalendarPage;
using timetable::GridCell;
using timetable::PageLine;
using timetable::TimetablePage;
using timetable::YearPage;

constexpr const char* kFace = "Vazirmatn UI";
const QColor kInk(0x20, 0x20, 0x20);
const QColor kRed(0xC4, 0x12, 0x12); // the month view's holiday red, a little darker on paper
const QColor kRule(0x9A, 0x9A, 0x9A);
const QColor kFridayShade(0xEC, 0xEC, 0xEC);
const QColor kHolidayShade(0xFB, 0xE9, 0xE9);
const QColor kHeadShade(0xDD, 0xE4, 0xEC);
constexpr double kMargin = 36; // points, half an inch

QString qs(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Paints in points on a paged device, with the texts right to left. The painter stays in the
// device's own units, where the faces are hundreds of pixels high: scaled down from points, a
// face of a few pixels would have its advances rounded to whole pixels, and its letters would
// stand unevenly.
class Page {
public:
    Page(QPainter& painter, QPagedPaintDevice& device) : m_painter(painter), m_device(device) {
        const QRectF paint = device.pageLayout().paintRect(QPageLayout::Point);
        m_width = paint.width();
        m_height = paint.height();
        m_scale = device.logicalDpiX() / 72.0;
        begin();
    }

    void next() {
        m_device.newPage();
        begin();
    }

    double width() const { return m_width; }
    double height() const { return m_height; }
    double scale() const { return m_scale; }
    QPainter& painter() { return m_painter; }

    // The face at a size in points.
    QFont font(double points, bool bold = false) const {
        QFont f(kFace);
        f.setPointSizeF(points);
        f.setBold(bold);
        return f;
    }
    double height(const QFont& f) const { return QFontMetricsF(f, &m_device).height() / m_scale; }
    // The width of a line as text() draws it.
    double advance(const QString& s, const QFont& f) { return layOut(s, f).width / m_scale; }

    // One line in the rectangle, right to left, aligned as asked; elided on the left when it
    // does not fit.
    void text(const QRectF& r, const QString& s, const QFont& f, const QColor& c,
              Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
        const QRectF box = device(r);
        Line line = layOut(s, f);
        if (line.width > box.width() + 0.5) {
            // The line's end, on the left, goes first.
            QString shorter = s;
            while (!shorter.isEmpty() && line.width > box.width() + 0.5) {
                shorter.chop(1);
                while (shorter.endsWith(' ')) shorter.chop(1);
                line = layOut(shorter + QStringLiteral(u"\u2026"), f);
            }
        }
        draw(line, box, f, c, align);
    }
    // Text that may wrap onto more lines within the rectangle, each centred.
    void wrapped(const QRectF& r, const QString& s, const QFont& f, const QColor& c) {
        const QRectF box = device(r);
        QStringList lines;
        for (const QString& word : s.split(' ', Qt::SkipEmptyParts)) {
            const QString longer = lines.isEmpty() ? word : lines.back() + ' ' + word;
            if (!lines.isEmpty() && layOut(longer, f).width <= box.width())
                lines.back() = longer;
            else
                lines.append(word);
        }
        const double lineHeight = QFontMetricsF(f, &m_device).height();
        double top = box.center().y() - lineHeight * double(lines.size()) / 2;
        for (const QString& line : lines) {
            draw(layOut(line, f), QRectF(box.left(), top, box.width(), lineHeight), f, c,
                 Qt::AlignCenter);
            top += lineHeight;
        }
    }

    void fill(const QRectF& r, const QColor& c) { m_painter.fillRect(device(r), c); }
    void line(QPointF a, QPointF b, const QColor& c, double width = 0.5) {
        m_painter.setPen(QPen(c, width * m_scale));
        m_painter.drawLine(a * m_scale, b * m_scale);
    }
    void frame(const QRectF& r, const QColor& c, double width = 0.5) {
        m_painter.setPen(QPen(c, width * m_scale));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(device(r));
    }
    // A path given in points, stroked with a pen of a width in points.
    void stroke(const QPainterPath& path, QPen pen) {
        pen.setWidthF(pen.widthF() * m_scale);
        m_painter.setPen(pen);
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPath(QTransform::fromScale(m_scale, m_scale).map(path));
    }
    void clip(const QRectF& r) { m_painter.setClipRect(device(r)); }
    void unclip() { m_painter.setClipping(false); }

    // The footer at the bottom of the page.
    void footer(const std::string& s) {
        text(QRectF(0, m_height - 12, m_width, 12), qs(s), font(7), kRule,
             Qt::AlignLeft | Qt::AlignBottom);
    }

private:
    // A line as glyphs of the face at the device's size, from the left; empty glyphs when the
    // face lacks a character, which Qt then draws itself.
    struct Line {
        QString logical;
        QGlyphRun run;
        double width = 0; // device units
        bool own = true;  // drawn from the presentation forms
    };

    QRawFont rawFont(const QFont& f) {
        const QString key = QString::number(f.pointSizeF()) + (f.bold() ? "b" : "");
        auto found = m_rawFonts.find(key);
        if (found == m_rawFonts.end()) {
            QRawFont raw = QRawFont::fromFont(f);
            raw.setPixelSize(f.pointSizeF() * m_scale);
            found = m_rawFonts.insert(key, raw);
        }
        return *found;
    }

    Line layOut(const QString& logical, const QFont& f) {
        Line line;
        line.logical = logical;
        const QRawFont raw = rawFont(f);
        const QString visual = visualOrder(logical);
        for (const QChar c : visual)
            if (!raw.supportsCharacter(c)) line.own = false;
        if (!line.own || !raw.isValid()) {
            line.own = false;
            line.width = QFontMetricsF(f, &m_device).horizontalAdvance(logical);
            return line;
        }
        const QList<quint32> glyphs = raw.glyphIndexesForString(visual);
        const QList<QPointF> advances =
            raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        double x = 0;
        double baseX = 0, baseAdvance = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (i < visual.size() && isCombiningMark(visual[i])) {
                // Over the middle of its letter, as the face's marks are drawn around 0.
                const QRectF mark = raw.boundingRect(glyphs[i]);
                positions.append(QPointF(baseX + baseAdvance / 2 - mark.center().x(), 0));
                continue;
            }
            positions.append(QPointF(x, 0));
            baseX = x;
            baseAdvance = advances[i].x();
            x += advances[i].x();
        }
        line.run.setRawFont(raw);
        line.run.setGlyphIndexes(glyphs);
        line.run.setPositions(positions);
        line.width = x;
        return line;
    }

    void draw(const Line& line, const QRectF& box, const QFont& f, const QColor& c,
              Qt::Alignment align) {
        m_painter.setPen(c);
        if (!line.own) {
            m_painter.setFont(f);
            QTextOption option(align);
            option.setTextDirection(Qt::RightToLeft);
            option.setWrapMode(QTextOption::NoWrap);
            m_painter.drawText(box, line.logical, option);
            return;
        }
        const QRawFont raw = line.run.rawFont();
        const double x = align & Qt::AlignLeft      ? box.left()
                         : align & Qt::AlignHCenter ? box.center().x() - line.width / 2
                                                    : box.right() - line.width;
        const double height = raw.ascent() + raw.descent();
        const double baseline = align & Qt::AlignTop ? box.top() + raw.ascent()
                                : align & Qt::AlignBottom
                                    ? box.bottom() - raw.descent()
                                    : box.center().y() - height / 2 + raw.ascent();
        m_painter.drawGlyphRun(QPointF(x, baseline), line.run);
    }

    QRectF device(const QRectF& r) const {
        return {r.x() * m_scale, r.y() * m_scale, r.width() * m_scale, r.height() * m_scale};
    }
    void begin() {
        m_painter.setRenderHint(QPainter::Antialiasing, true);
        m_painter.setRenderHint(QPainter::TextAntialiasing, true);
        m_painter.setLayoutDirection(Qt::RightToLeft);
    }

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    double m_width = 0;
    double m_height = 0;
    double m_scale = 1;
    QHash<QString, QRawFont> m_rawFonts;
};

// The title block: a title, a line under it, and lines of small print; returns its height.
double titleBlock(Page& page, const std::string& title, const std::string& subtitle,
                  const std::vector<std::string>& lines, double titleSize) {
    double y = 0;
    const QFont titleFont = page.font(titleSize, true);
    const double titleHeight = page.height(titleFont);
    page.text(QRectF(0, y, page.width(), titleHeight), qs(title), titleFont, kInk, Qt::AlignCenter);
    y += titleHeight;
    if (!subtitle.empty()) {
        const QFont f = page.font(10.5);
        page.text(QRectF(0, y, page.width(), page.height(f)), qs(subtitle), f, kInk,
                  Qt::AlignCenter);
        y += page.height(f) + 4;
    }
    const QFont small = page.font(8.5);
    for (const std::string& line : lines) {
        // A long line in smaller print, down to a size still read on a wall, before it is cut.
        QFont f = small;
        for (double points = 8; points >= 6.5 && page.advance(qs(line), f) > page.width();
             points -= 0.5)
            f = page.font(points);
        page.text(QRectF(0, y, page.width(), page.height(small)), qs(line), f, kInk);
        y += page.height(small);
    }
    return y + 6;
}

// Lines of small print in one or two columns from the top y down; returns where they end.
double pageLines(Page& page, const std::vector<PageLine>& lines, double y, double bottom,
                 double points) {
    if (lines.empty()) return y;
    QFont f = page.font(points);
    double lineHeight = page.height(f);
    const double room = bottom - y;
    int columns = 1;
    if (lineHeight * double(lines.size()) > room) columns = 2;
    auto perColumn = std::size_t(std::ceil(double(lines.size()) / columns));
    // Smaller print before lines are lost.
    while (lineHeight * double(perColumn) > room && points > 6) {
        points -= 0.5;
        f = page.font(points);
        lineHeight = page.height(f);
    }
    const double gap = 12;
    const double columnWidth = (page.width() - gap * (columns - 1)) / columns;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto column = double(i / perColumn);
        const double x = page.width() - (column + 1) * columnWidth - column * gap;
        const double top = y + double(i % perColumn) * lineHeight;
        if (top + lineHeight > bottom + 0.5) continue;
        page.text(QRectF(x, top, columnWidth, lineHeight), qs(lines[i].text), f,
                  lines[i].red ? kRed : kInk);
    }
    return y + double(std::min(perColumn, lines.size())) * lineHeight;
}

// ---- A month's prayer timetable ---------------------------------------------------------------

void paintTimetable(Page& page, const TimetablePage& t) {
    const double top = titleBlock(page, t.title, t.subtitle, t.header, 18);
    const double footerHeight = 14;
    // The notes' share of the page, at most a fifth of it.
    const double notesHeight = t.notes.empty()
                                   ? 0
                                   : std::min(page.height() / 5, (double(t.notes.size()) + 0.5) *
                                                                     page.height(page.font(8.5)));
    const double tableBottom = page.height() - footerHeight - notesHeight - 4;
    const double headHeight = 26;
    const double rowHeight = std::min(19.0, (tableBottom - top - headHeight) /
                                                std::max<double>(1, double(t.rows.size())));

    // Column widths: the weekday, the month's own day, the other two dates, then equal times.
    const std::size_t columns = t.columns.size();
    std::vector<double> widths(columns);
    const double fixed[4] = {48, 26, 56, 56};
    double used = 0;
    for (std::size_t c = 0; c < std::min<std::size_t>(t.dateColumns, 4); ++c)
        used += widths[c] = fixed[c];
    const std::size_t timeColumns = columns - t.dateColumns;
    for (std::size_t c = t.dateColumns; c < columns; ++c)
        widths[c] = (page.width() - used) / double(std::max<std::size_t>(1, timeColumns));

    // The head: the columns' titles on a tinted band, right to left.
    const QFont headFont = page.font(7.5, true);
    page.fill(QRectF(0, top, page.width(), headHeight), kHeadShade);
    double x = page.width();
    for (std::size_t c = 0; c < columns; ++c) {
        x -= widths[c];
        page.wrapped(QRectF(x + 1, top, widths[c] - 2, headHeight), qs(t.columns[c]), headFont,
                     kInk);
    }

    const QFont cellFont = page.font(std::min(9.5, rowHeight * 0.55));
    const QFont dayFont = page.font(std::min(9.5, rowHeight * 0.55), true);
    double y = top + headHeight;
    for (const TimetablePage::Row& row : t.rows) {
        const QRectF band(0, y, page.width(), rowHeight);
        if (row.holiday)
            page.fill(band, kHolidayShade);
        else if (row.friday)
            page.fill(band, kFridayShade);
        const QColor ink = row.holiday || row.friday ? kRed : kInk;
        x = page.width();
        for (std::size_t c = 0; c < columns && c < row.cells.size(); ++c) {
            x -= widths[c];
            const bool ownDay = c == 1;
            page.text(QRectF(x + 4, y, widths[c] - 8, rowHeight), qs(row.cells[c]),
                      ownDay ? dayFont : cellFont,
                      c < t.dateColumns ? ink : (row.holiday ? kRed : kInk),
                      c == 0 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        }
        y += rowHeight;
        page.line({0, y}, {page.width(), y}, kRule, 0.3);
    }
    // The columns' rules, the date columns set apart from the times by a heavier one.
    x = page.width();
    page.frame(QRectF(0, top, page.width(), y - top), kInk, 0.8);
    for (std::size_t c = 0; c + 1 < columns; ++c) {
        x -= widths[c];
        page.line({x, top}, {x, y}, c + 1 == t.dateColumns ? kInk : kRule,
                  c + 1 == t.dateColumns ? 0.8 : 0.3);
    }
    pageLines(page, t.notes, y + 6, page.height() - footerHeight, 8.5);
    page.footer(t.footer);
}

// ---- A month's calendar -----------------------------------------------------------------------

void paintCalendar(Page& page, const CalendarPage& m) {
    const double top = titleBlock(page, m.title, m.subtitle, {}, 30);
    const double footerHeight = 14;
    const QFont occasionFont = page.font(8.5);
    const double occasionsHeight = std::min(
        page.height() * 0.3, double(m.occasions.size() + 1) * page.height(occasionFont) / 2 + 8);
    const double headHeight = 22;
    const double gridBottom = page.height() - footerHeight - occasionsHeight - 8;
    const double cellWidth = page.width() / 7;
    const double cellHeight = std::min(cellWidth * 1.1, (gridBottom - top - headHeight) / m.rows);

    const QFont headFont = page.font(10, true);
    page.fill(QRectF(0, top, page.width(), headHeight), kHeadShade);
    for (int c = 1; c <= 7; ++c) {
        const double x = page.width() - c * cellWidth;
        page.text(QRectF(x, top, cellWidth, headHeight), qs(m.weekdays[std::size_t(c - 1)]),
                  headFont, c == 7 ? kRed : kInk, Qt::AlignCenter);
    }
    const double gridTop = top + headHeight;
    const QFont bigFont = page.font(std::min(30.0, cellHeight * 0.42), true);
    const QFont smallFont = page.font(std::min(8.5, cellHeight * 0.14));
    for (const GridCell& cell : m.cells) {
        const double x = page.width() - cell.column * cellWidth;
        const double y = gridTop + cell.row * cellHeight;
        const QRectF box(x, y, cellWidth, cellHeight);
        if (cell.holiday)
            page.fill(box, kHolidayShade);
        else if (cell.column == 7)
            page.fill(box, kFridayShade);
        page.text(box.adjusted(4, 0, -4, 0), qs(cell.jalali), bigFont, cell.red ? kRed : kInk,
                  Qt::AlignCenter);
        const double small = page.height(smallFont);
        // The Gregorian day at the top left, as in the month view; the Hijri one across from
        // it at the bottom right, where the big number leaves room for a month's name.
        page.text(QRectF(x + 4, y + 2, cellWidth - 8, small), qs(cell.gregorian), smallFont, kInk,
                  Qt::AlignLeft | Qt::AlignTop);
        page.text(QRectF(x + 4, y + cellHeight - small - 2, cellWidth - 8, small), qs(cell.hijri),
                  smallFont, kInk, Qt::AlignRight | Qt::AlignBottom);
    }
    const double gridHeight = m.rows * cellHeight;
    for (int r = 0; r <= m.rows; ++r)
        page.line({0, gridTop + r * cellHeight}, {page.width(), gridTop + r * cellHeight}, kRule);
    for (int c = 0; c <= 7; ++c)
        page.line({c * cellWidth, top}, {c * cellWidth, gridTop + gridHeight}, kRule);
    page.frame(QRectF(0, top, page.width(), headHeight + gridHeight), kInk, 0.8);

    pageLines(page, m.occasions, gridTop + gridHeight + 10, page.height() - footerHeight, 8.5);
    page.footer(m.footer);
}

// ---- A year at a glance -----------------------------------------------------------------------

void paintYearMonths(Page& page, const YearPage& y) {
    const double top = titleBlock(page, y.title, {}, {}, 24);
    const double footerHeight = 14;
    const double gap = 14;
    const double monthWidth = (page.width() - 2 * gap) / 3;
    const double monthHeight = (page.height() - top - footerHeight - 3 * gap) / 4;
    const QFont nameFont = page.font(12, true);
    const QFont subFont = page.font(6.5);
    const QFont dayFont = page.font(8.5);
    const QFont headFont = page.font(7.5, true);
    for (std::size_t m = 0; m < 12; ++m) {
        const YearPage::Month& month = y.months[m];
        const double x = page.width() - double(m % 3 + 1) * monthWidth - double(m % 3) * gap;
        double my = top + double(m / 3) * (monthHeight + gap);
        page.text(QRectF(x, my, monthWidth, page.height(nameFont)), qs(month.name), nameFont, kInk,
                  Qt::AlignCenter);
        my += page.height(nameFont);
        page.text(QRectF(x, my, monthWidth, page.height(subFont)), qs(month.subtitle), subFont,
                  kInk, Qt::AlignCenter);
        my += page.height(subFont) + 2;
        const double cellWidth = monthWidth / 7;
        // A header row and six weeks, with room to spare under the last.
        const double rowHeight = (top + double(m / 3 + 1) * (monthHeight + gap) - gap - my) / 7.4;
        page.fill(QRectF(x, my, monthWidth, rowHeight), kHeadShade);
        for (int c = 1; c <= 7; ++c)
            page.text(QRectF(x + monthWidth - c * cellWidth, my, cellWidth, rowHeight),
                      qs(y.weekdayInitials[std::size_t(c - 1)]), headFont, c == 7 ? kRed : kInk,
                      Qt::AlignCenter);
        my += rowHeight;
        for (const GridCell& cell : month.cells) {
            const QRectF box(x + monthWidth - cell.column * cellWidth, my + cell.row * rowHeight,
                             cellWidth, rowHeight);
            if (cell.holiday) page.fill(box.adjusted(1, 1, -1, -1), kHolidayShade);
            page.text(box, qs(cell.jalali), dayFont, cell.red ? kRed : kInk, Qt::AlignCenter);
        }
        page.line({x, my}, {x + monthWidth, my}, kRule, 0.4);
    }
    page.footer(y.footer);
}

// The curves' colours, in the order of YearPage::curveNames.
const QColor kCurveColours[6] = {
    QColor(0x1F, 0x3A, 0x93), QColor(0xE6, 0x7E, 0x22), QColor(0xB7, 0x95, 0x0B),
    QColor(0x1E, 0x84, 0x49), QColor(0xC0, 0x39, 0x2B), QColor(0x6C, 0x34, 0x83),
};

void paintYearPlot(Page& page, const YearPage& y) {
    const double top = titleBlock(page, y.plotTitle, {}, y.plotHeader, 18);
    const double footerHeight = 14;
    const QFont labelFont = page.font(8);
    const QFont legendFont = page.font(9);
    const double legendHeight = 2 * page.height(legendFont) + 8;
    // The hours the curves span, whole hours around them.
    double low = 24, high = 0;
    for (const auto& day : y.curves)
        for (const double h : day)
            if (!std::isnan(h)) {
                low = std::min(low, h);
                high = std::max(high, h);
            }
    if (low > high) {
        low = 0;
        high = 24;
    }
    const int first = std::max(0, int(std::floor(low)));
    // Isha past midnight in a northern summer lies past 24 on the day's clock.
    const int last = std::min(30, int(std::ceil(high)));
    const double labelWidth = page.advance(qs(y.hourLabels[24]), labelFont) + 8;
    // Time runs right to left, as the page reads: Farvardin on the right.
    const QRectF plot(labelWidth, top + 4, page.width() - 2 * labelWidth,
                      page.height() - top - footerHeight - legendHeight - page.height(labelFont) -
                          14);
    const double days = double(std::max<std::size_t>(1, y.curves.size()));
    const auto xOf = [&](double day) { return plot.right() - day / days * plot.width(); };
    const auto yOf = [&](double hour) {
        return plot.bottom() - (hour - first) / (last - first) * plot.height();
    };

    for (int h = first; h <= last; ++h) {
        const double py = yOf(h);
        page.line({plot.left(), py}, {plot.right(), py}, kRule, h % 6 == 0 ? 0.6 : 0.25);
        const double lh = page.height(labelFont);
        page.text(QRectF(plot.right() + 3, py - lh / 2, labelWidth - 3, lh),
                  qs(y.hourLabels[std::size_t(h > 24 ? h - 24 : h)]), labelFont, kInk,
                  Qt::AlignLeft | Qt::AlignVCenter);
        page.text(QRectF(0, py - lh / 2, labelWidth - 3, lh),
                  qs(y.hourLabels[std::size_t(h > 24 ? h - 24 : h)]), labelFont, kInk,
                  Qt::AlignRight | Qt::AlignVCenter);
    }
    for (std::size_t m = 0; m < 12; ++m) {
        const double start = double(y.monthStarts[m]);
        const double end = m + 1 < 12 ? double(y.monthStarts[m + 1]) : days;
        page.line({xOf(start), plot.top()}, {xOf(start), plot.bottom()}, kRule, 0.4);
        page.text(
            QRectF(xOf(end), plot.bottom() + 2, xOf(start) - xOf(end), page.height(labelFont)),
            qs(y.months[m].name), labelFont, kInk, Qt::AlignCenter);
    }
    page.frame(plot, kInk, 0.8);

    // Each curve as lines from day to day, broken where a time does not exist.
    page.clip(plot);
    for (std::size_t k = 0; k < 6; ++k) {
        QPainterPath path;
        bool open = false;
        for (std::size_t d = 0; d < y.curves.size(); ++d) {
            const double h = y.curves[d][k];
            if (std::isnan(h)) {
                open = false;
                continue;
            }
            const QPointF p(xOf(double(d) + 0.5), yOf(h));
            if (open)
                path.lineTo(p);
            else
                path.moveTo(p);
            open = true;
        }
        page.stroke(path, QPen(kCurveColours[k], 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    page.unclip();

    // The legend under the plot, right to left: a stroke of each colour and its name.
    double lx = page.width();
    const double ly = plot.bottom() + page.height(labelFont) + 8;
    const double lh = page.height(legendFont);
    for (std::size_t k = 0; k < 6; ++k) {
        const QString name = qs(y.curveNames[k]);
        const double w = page.advance(name, legendFont);
        page.line({lx - 18, ly + lh / 2}, {lx, ly + lh / 2}, kCurveColours[k], 2);
        page.text(QRectF(lx - 22 - w, ly, w, lh), name, legendFont, kInk);
        lx -= 22 + w + 16;
    }
    page.text(QRectF(0, ly + lh + 2, page.width(), lh), qs(y.plotNote), page.font(8.5), kInk);
    page.footer(y.footer);
}

// ---- The job ---------------------------------------------------------------------------------

// False when painting cannot begin on the device (a file that cannot be written).
bool paintJob(const print::Job& job, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    Page page(painter, device);
    if (const auto* t = std::get_if<TimetablePage>(&job.page)) {
        paintTimetable(page, *t);
    } else if (const auto* c = std::get_if<CalendarPage>(&job.page)) {
        paintCalendar(page, *c);
    } else if (const auto* y = std::get_if<YearPage>(&job.page)) {
        paintYearMonths(page, *y);
        page.next();
        paintYearPlot(page, *y);
    }
    return painter.end();
}

QPageLayout pageLayout(print::PageSize size) {
    return QPageLayout(
        QPageSize(size == print::PageSize::letter ? QPageSize::Letter : QPageSize::A4),
        QPageLayout::Portrait, QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point);
}

void registerFaces(const std::filesystem::path& folder) {
    if (QFontDatabase::families().contains(kFace)) return;
    for (const char* file : {"Vazirmatn-UI-Regular.ttf", "Vazirmatn-UI-Bold.ttf"}) {
        const std::u8string path = (folder / file).u8string();
        QFontDatabase::addApplicationFont(
            QString::fromUtf8(reinterpret_cast<const char*>(path.data()), qsizetype(path.size())));
    }
    // A broken install still prints, in the system's Arabic face.
    QFont::insertSubstitutions(kFace, QStringList{"Noto Sans Arabic UI", "Noto Sans Arabic"});
}

print::Outcome printJob(const print::Job& job) {
    using print::Outcome;
    registerFaces(job.fontFolder);
    const QString title = qs(job.title);
    if (!job.pdfFile.empty() && !job.dialogParent) {
        const std::u8string path = job.pdfFile.u8string();
        const QString file =
            QString::fromUtf8(reinterpret_cast<const char*>(path.data()), qsizetype(path.size()));
        QPdfWriter writer(file);
        writer.setResolution(600);
        writer.setPageLayout(pageLayout(job.pageSize));
        writer.setTitle(title);
        writer.setCreator("Daylune");
        if (!paintJob(job, writer))
            return {Outcome::failed, "پروندهٔ PDF نوشته نشد.\n" +
                                         std::string(path.begin(), path.end()) +
                                         ": cannot be written"};
        return {Outcome::done, {}};
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(pageLayout(job.pageSize));
    printer.setDocName(title);
    printer.setCreator("Daylune");
    if (!job.printerName.empty()) printer.setPrinterName(qs(job.printerName));
    if (!job.pdfFile.empty()) {
        const std::u8string path = job.pdfFile.u8string();
        printer.setOutputFileName(
            QString::fromUtf8(reinterpret_cast<const char*>(path.data()), qsizetype(path.size())));
    }
    if (job.dialogParent) {
        QPrintDialog dialog(&printer, static_cast<QWidget*>(job.dialogParent));
        dialog.setWindowTitle("چاپ");
        if (dialog.exec() != QDialog::Accepted) return {Outcome::cancelled, {}};
    }
    // Without a printer of that name, or a default one, Qt keeps one that prints nowhere (a PDF
    // writer without a file when the system has no printer at all).
    const bool toFile = !printer.outputFileName().isEmpty();
    const bool known = QPrinterInfo::availablePrinterNames().contains(printer.printerName());
    if (!printer.isValid() || (!toFile && !known))
        return {Outcome::failed,
                "چاپگری برای چاپ پیدا نشد.\n" + (job.printerName.empty()
                                                     ? std::string("no default printer")
                                                     : job.printerName + ": no such printer")};
    if (!paintJob(job, printer))
        return {Outcome::failed,
                "چاپ آغاز نشد.\n" + printer.printerName().toStdString() + ": cannot print"};
    return {Outcome::done, {}};
}

} // namespace

void daylune_print_pages(const print::Job* job, print::Outcome* outcome) {
    // daylune-cli has no application: the pages need one for their faces, on no screen.
    std::unique_ptr<QGuiApplication> application;
    if (!QCoreApplication::instance()) {
        static int argc = 3;
        static char name[] = "daylune-print", platform[] = "-platform", offscreen[] = "offscreen";
        static char* argv[] = {name, platform, offscreen, nullptr};
        // The offscreen platform's remarks (no runtime folder, no screen) are no news to a
        // command line; its errors still go through.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(text));
        });
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        *outcome = {print::Outcome::failed, "printing needs a Qt Gui application"};
        return;
    }
    try {
        *outcome = printJob(*job);
    } catch (const std::exception& error) {
        *outcome = {print::Outcome::failed, error.what()};
    }
    if (application) {
        application.reset();
        qInstallMessageHandler(nullptr);
    }
}
