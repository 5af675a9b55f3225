// SPDX-License-Identifier: GPL-3.0-or-later
// The file list of Qt's own file chooser in Persian: Qt writes a file's size ("10 KiB"), its
// kind ("MP3 audio") and its date from the system's English or Gregorian names; these say them
// as the rest of the program does, each cell in its own text's direction (OwnDirection.h).
//
//     files->setItemDelegate(new FileListDelegate(files));
#pragma once

#include <QStyledItemDelegate>

class QFileInfo;
class QDateTime;

// "۱۲ بایت", "۴٫۵ کیلوبایت", "۲ مگابایت": units of 1024, one decimal below ten.
QString fileSizeText(qint64 bytes);
// "پوشه", "صوت MP3", "تقویم iCalendar", "پروندهٔ TXT".
QString fileKindText(const QFileInfo& file);
// The local date and time of a file's change, in the Jalali calendar: "۲۷ آذر ۱۴۰۵، ۰۹:۰۵".
QString fileDateText(const QDateTime& changed);

class FileListDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
