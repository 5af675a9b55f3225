// SPDX-License-Identifier: GPL-3.0-or-later
#include "OptionsControls.h"

#include "FileList.h"
#include "IniFile.h"
#include "RegionalSettings.h"
#include "ShownText.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeView>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

namespace optionControls {

namespace {

// The user's text is a left-to-right run inside the message's right-to-left line, so that a
// minus sign reads before its digits. Qt 6.4 lays out the isolates (U+2066..U+2069) as if they
// were not there; the left-to-right marks it does honour.
std::string leftToRight(const std::string& text) {
    return "\u200E" + text + "\u200E";
}

// The limits are formatted with the decimal separator that numberOf parses with, so a limit quoted
// in a message is written as it would be typed.
std::string bound(double value) {
    return signedNumberText(formatIniReal(value, platform::decimalSeparator())).toStdString();
}

} // namespace

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(wrap);
    return label;
}

// The text keeps this colour when the label is disabled too, because setColor without a colour
// group sets all groups. palette() gives a copy, so the changed one has to be set again.
QLabel* colouredLabel(QWidget* parent, const char* name, const QString& text, const QColor& colour,
                      bool wrap) {
    QLabel* label = makeLabel(parent, name, text, wrap);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    return edit;
}

// The width is measured once, in the font the edit takes from `parent` at this moment, so the
// parent needs its final font before the edit is made.
QLineEdit* makeNumberEdit(QWidget* parent, const char* name, int width, const char* longest) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setLayoutDirection(Qt::LeftToRight);
    // Qt mirrors AlignRight in a right-to-left widget; with the direction set to left-to-right
    // above, it really means the right edge.
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QStyleOptionFrame frame;
    frame.initFrom(edit);
    // initFrom fills in only the general widget state, so the frame width has to be set by hand
    // before the style is asked to add it to the text size.
    frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
    // QLineEdit keeps 2 pixels on each side of its text within the frame.
    const QSize text(edit->fontMetrics().horizontalAdvance(QString::fromLatin1(longest)) + 2 * 2,
                     edit->fontMetrics().height());
    // The style adds the frame.
    const int needed =
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, edit).width();
    // The larger one wins: with `width` 42 and a needed 60 the edit is 60 wide, with a needed 35
    // it stays 42.
    edit->setFixedWidth(std::max(width, needed));
    return edit;
}

QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QRadioButton* makeRadio(QWidget* parent, const char* name, const QString& text) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    return radio;
}

// The layout has no parent yet: the caller has to add it to another layout or set it on a widget,
// which then owns it.
QHBoxLayout* rowOf(QWidget* first, QWidget* second) {
    auto* line = new QHBoxLayout;
    line->addWidget(first);
    line->addWidget(second);
    line->addStretch();
    return line;
}

void makePersianChooser(QFileDialog* chooser) {
    // This comes before the search for the tree view, which is part of Qt's own chooser and not of
    // a native one.
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    auto* files = chooser->findChild<QTreeView*>("treeView");
    // The name is internal to Qt. If it is not found, the chooser stays usable with its ordinary
    // list.
    if (!files) return;
    // The view does not take ownership of a delegate; being its child is what gets this one
    // deleted.
    files->setItemDelegate(new FileListDelegate(files));
    // Column 0, the file name, is left out and keeps its own resize mode.
    for (int column = 1; column < 4; ++column)
        files->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QString numberText(double value) {
    return shown(formatIniReal(value, platform::decimalSeparator()));
}

double numberOf(const QLineEdit* edit, const QLabel* label) {
    const std::string text = edit->text().toStdString();
    QString typed = typedDigits(edit->text());
    // Where U+066B is not the user's own separator it becomes a point, so "35٫7" reaches the
    // parser as "35.7". Where it is, the text is left for the parser as it stands.
    if (platform::decimalSeparator() != "\u066B") typed.replace(QChar(0x066B), '.');
    const std::optional<double> value =
        parseIniReal(typed.toStdString(), platform::decimalSeparator());
    if (!value)
        throw std::runtime_error("در کادر «" + label->text().toStdString() + "»، «" +
                                 leftToRight(text) + "» عدد معتبری نیست.");
    return *value;
}

double numberOf(const QLineEdit* edit, const QLabel* label, double low, double high) {
    const double value = numberOf(edit, label);
    // Both limits are allowed: for -90 to 90, 90 passes and 90.5 throws. Written as a negated
    // test, it also refuses a NaN, for which both comparisons are false.
    if (!(value >= low && value <= high))
        throw std::runtime_error("در کادر «" + label->text().toStdString() + "»، «" +
                                 leftToRight(edit->text().toStdString()) + "» باید عددی از " +
                                 bound(low) + " تا " + bound(high) + " باشد.");
    return value;
}

} // namespace optionControls
