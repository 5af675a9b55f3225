// SPDX-License-Identifier: GPL-3.0-or-later
// What the options dialog's tabs are built of: controls made with their object names, the
// number edits and how their numbers are read, and Qt's file chooser in Persian.
//
//     latEdt = optionControls::makeNumberEdit(this, "latEdt", 42, "-89.12345");
//     s.latitude = optionControls::numberOf(latEdt, latitudeLbl, -90, 90);  // or throws
#pragma once

#include <QColor>
#include <QString>

#include <array>

class QCheckBox;
class QFileDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace optionControls {

// The prayers that have a notice and a call to prayer, in the settings' order.
inline constexpr std::array<const char*, 5> kPrayers = {"نماز صبح", "نماز ظهر", "نماز عصر",
                                                        "نماز مغرب", "نماز عشا"};

// The grey of notices; the "note" word before them is red.
inline const QColor kNoticeGrey(0x80, 0x80, 0x80);

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool wrap = false);
QLabel* colouredLabel(QWidget* parent, const char* name, const QString& text, const QColor& colour,
                      bool wrap = false);
QLineEdit* makeEdit(QWidget* parent, const char* name, int width);
// An edit of a number in degrees or hours: at least `width` wide, and wide enough for `longest`
// with its frame and margins, so that a whole signed value shows and can be checked. Left to
// right, whatever the window: a minus sign reads before the digits, not after them.
QLineEdit* makeNumberEdit(QWidget* parent, const char* name, int width, const char* longest);
QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& text);
QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& text);
// Two controls side by side, the first at the right in right-to-left order (a label before its
// control), the rest of the line empty.
QHBoxLayout* rowOf(QWidget* first, QWidget* second);

// Qt's own file chooser (not the desktop's, which no test could drive): its file list in Persian
// (FileList.h), each column as wide as its texts, so that a size or a date is not cut in the
// middle.
void makePersianChooser(QFileDialog* chooser);

// A number as an edit shows it: the user's decimal separator, the digits in force.
QString numberText(double value);

// The number of an edit in the user's regional format, typed in either kind of digit; any other
// text throws a std::runtime_error whose message names the box (by its label) and the text, for
// the dialog's error report. Typed in Persian, the number may have the Persian decimal separator
// (U+066B), which reads as the point does.
double numberOf(const QLineEdit* edit, const QLabel* label);
// As numberOf, and a number outside [low, high] (no place on the earth, no zone of its clocks)
// throws too.
double numberOf(const QLineEdit* edit, const QLabel* label, double low, double high);

} // namespace optionControls
