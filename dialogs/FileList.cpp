// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileList.h"

#include "JalaliLib.h"
#include "ShownText.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>

// Turns a file's size, kind and change time into Persian text and puts it into the cells of a file
// list. The delegate lets the base class fill the option, then replaces the text by column; the
// name column keeps the model's own. The text functions share no state, so they can be used
// without the delegate.
QString fileSizeText(qint64 bytes) {
    static constexpr const char* kUnits[] = {"بایت", "کیلوبایت", "مگابایت", "گیگابایت"};
    double value = double(bytes);
    std::size_t unit = 0;
    // 1536 bytes become 1.5 of the second unit. The last unit has no upper limit: 2048 gigabytes
    // stay 2048.
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    // The decimal separator Persian writes (U+066B) between Persian digits.
    QString number = unit == 0 || value >= 10 ? QString::number(qRound64(value))
                                              : QString::number(value, 'f', 1);
    // 2048 bytes give "2.0" and so "2"; 9.96 rounds to "10.0" and so "10". This must come before
    // the point is replaced, or the ending would not match.
    if (number.endsWith(".0")) number.chop(2);
    if (shownDigits() == Digits::persian) number.replace('.', QChar(0x066B));
    return shown(number) + ' ' + QString::fromUtf8(kUnits[unit]);
}

QString fileKindText(const QFileInfo& file) {
    if (file.isDir()) return "پوشه";
    // Upper case lets "mp3" and "MP3" match alike; only the part after the last dot counts.
    const QString suffix = file.suffix().toUpper();
    if (suffix == "MP3" || suffix == "WAV" || suffix == "WMA") return "صوت " + suffix;
    if (suffix == "ICS") return "تقویم iCalendar";
    return suffix.isEmpty() ? QString("پرونده") : "پروندهٔ " + suffix;
}

QString fileDateText(const QDateTime& changed) {
    // Converted first, so that the day and the hour belong to the same time zone.
    const QDateTime local = changed.toLocalTime();
    const QDate d = local.date();
    const dateRec j = gregorianToJalali(static_cast<std::uint16_t>(d.year()),
                                        static_cast<std::uint16_t>(d.month()),
                                        static_cast<std::uint16_t>(d.day()));
    return shown(QString("%1 %2 %3، %4")
                     .arg(j.day)
                     .arg(QString::fromUtf8(jalaliMonthName(j.month).data(),
                                            qsizetype(jalaliMonthName(j.month).size())))
                     .arg(j.year)
                     .arg(local.time().toString("HH:mm")));
}

void FileListDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Through a proxy model the cast gives null: the texts then stay Qt's and only direction and
    // alignment are set.
    if (const auto* files = qobject_cast<const QFileSystemModel*>(index.model())) {
        const QFileInfo file = files->fileInfo(index);
        switch (index.column()) {
        case 1:
            option->text = file.isDir() ? QString() : fileSizeText(file.size());
            break;
        case 2:
            option->text = fileKindText(file);
            break;
        case 3:
            option->text = fileDateText(file.lastModified());
            break;
        default:
            break;
        }
    }
    // Each cell in its own text's direction, against the right edge (OwnDirectionDelegate).
    option->direction = option->text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // Without AlignAbsolute, Qt would mirror AlignRight to the left in right-to-left cells.
    option->displayAlignment = Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter;
}
