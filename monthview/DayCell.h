// SPDX-License-Identifier: GPL-3.0-or-later
// The day cell of the month view: a push button that never takes the keyboard focus, drawn
// raised (sunken while pressed) as the style draws buttons, with three day numbers over its
// face, each in its own font at its own position:
//
//     auto* cell = new DayCell(panel);
//     cell->setJalDay("۲۹");   // each drawn as it is given, in the month view's digits
//     cell->setGregDay("۱۲");
//     cell->setHijDay("۴");
//
// Every setter repaints the cell at once (a hidden cell has nothing to paint), even when the
// value does not change; callers that change many cells hide their parent first. The fonts are
// values: a font handed to a setter is copied, so changing it afterwards leaves the cell alone.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QString>

class DayCell final : public QAbstractButton {
    Q_OBJECT
    // In the order they are saved with a window's layout.
    Q_PROPERTY(QString JalDay READ JalDay WRITE setJalDay)
    Q_PROPERTY(int JalLeft READ JalLeft WRITE setJalLeft)
    Q_PROPERTY(int JalTop READ JalTop WRITE setJalTop)
    Q_PROPERTY(QFont JalFont READ JalFont WRITE setJalFont)
    Q_PROPERTY(QString GregDay READ GregDay WRITE setGregDay)
    Q_PROPERTY(int GregLeft READ GregLeft WRITE setGregLeft)
    Q_PROPERTY(int GregTop READ GregTop WRITE setGregTop)
    Q_PROPERTY(QFont GreFont READ GreFont WRITE setGreFont)
    Q_PROPERTY(QString HijDay READ HijDay WRITE setHijDay)
    Q_PROPERTY(int HijLeft READ HijLeft WRITE setHijLeft)
    Q_PROPERTY(int HijTop READ HijTop WRITE setHijTop)
    Q_PROPERTY(QFont HijFont READ HijFont WRITE setHijFont)
    // The Jalali number's colour; an invalid colour draws it in the palette's text colour.
    Q_PROPERTY(QColor JalColor READ JalColor WRITE setJalColor)
    // A small mark in the corner: the day has an event of the user's own.
    Q_PROPERTY(bool OwnMark READ OwnMark WRITE setOwnMark)

public:
    explicit DayCell(QWidget* parent = nullptr);

    // The colour of the mark of a day with an event of the user's own.
    static const QColor kOwnMarkColor;

    // What every new cell's three fonts start as: Tahoma, 11 pixels high, regular.
    static QFont templateFont();

    QString JalDay() const { return m_jalDay; }
    int JalLeft() const { return m_jalLeft; }
    int JalTop() const { return m_jalTop; }
    QFont JalFont() const { return m_jalFont; }
    QString GregDay() const { return m_gregDay; }
    int GregLeft() const { return m_gregLeft; }
    int GregTop() const { return m_gregTop; }
    QFont GreFont() const { return m_greFont; }
    QString HijDay() const { return m_hijDay; }
    int HijLeft() const { return m_hijLeft; }
    int HijTop() const { return m_hijTop; }
    QFont HijFont() const { return m_hijFont; }
    QColor JalColor() const { return m_jalColor; }
    bool OwnMark() const { return m_ownMark; }
    // The ring of the day the keyboard is on.
    bool focusRing() const { return m_focusRing; }

    void setJalDay(const QString& text);
    void setJalLeft(int left);
    void setJalTop(int top);
    void setJalFont(const QFont& font);
    void setGregDay(const QString& text);
    void setGregLeft(int left);
    void setGregTop(int top);
    void setGreFont(const QFont& font);
    void setHijDay(const QString& text);
    void setHijLeft(int left);
    void setHijTop(int top);
    void setHijFont(const QFont& font);
    void setJalColor(const QColor& color);
    void setOwnMark(bool on);
    void setFocusRing(bool on);

    // Free for the owner: the month view keeps the cell's Jalali day here.
    int tag = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QString m_jalDay;
    int m_jalLeft = 0;
    int m_jalTop = 0;
    QFont m_jalFont = templateFont();
    QString m_gregDay;
    int m_gregLeft = 0;
    int m_gregTop = 0;
    QFont m_greFont = templateFont();
    QString m_hijDay;
    int m_hijLeft = 0;
    int m_hijTop = 0;
    QFont m_hijFont = templateFont();
    QColor m_jalColor;
    bool m_ownMark = false;
    bool m_focusRing = false;
};
