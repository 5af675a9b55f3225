// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDialog.h"

#include "Faces.h"
#include "HelpText.h"
#include "ProgramPaths.h"
#include "ShownText.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRadialGradient>
#include <QScreen>
#include <QShowEvent>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

#include <algorithm>

AboutDialog* theAbout = nullptr;

namespace {

// The project's web page; until the project has one, the user guide installed with the
// program and the manual page stand in.
constexpr const char* kWebPage = DAYLUNE_WEB_PAGE;

// Daylune's licence, then the works it is built on, each with its address (a left-to-right
// run after a left-to-right mark, so that it reads whole at the end of its Persian line). %1 and
// %2 are the licence's version and the calendar's year, in the program's digits.
constexpr const char* kCredits =
    "Daylune: نرم‌افزار آزاد با پروانهٔ عمومی همگانی گنو "
    "(GPL)، "
    "نسخهٔ "
    "%1 یا بالاتر: "
    "\u200Ehttps://www.gnu.org/licenses/gpl-3.0.html\n"
    "قلم وزیرمتن (Vazirmatn) از صابر راستی‌کردار، با پروانهٔ "
    "SIL "
    "Open Font License 1.1: "
    "\u200Ehttps://github.com/rastikerdar/vazirmatn\n"
    "Qt: \u200Ehttps://www.qt.io\n"
    "SQLite: \u200Ehttps://sqlite.org\n"
    "pugixml: \u200Ehttps://pugixml.org\n"
    "zlib: \u200Ehttps://zlib.net\n"
    "نام و مختصات مکان‌ها از GeoNames، با پروانهٔ CC BY 4.0: "
    "\u200Ehttps://www.geonames.org\n"
    "نام فارسی کشورها از iso-codes، با پروانهٔ LGPL 2.1 یا بالاتر: "
    "\u200Ehttps://salsa.debian.org/iso-codes-team/iso-codes\n"
    "ماه‌های قمری ایران: داده‌های پژوهشی qamari (CC0 1.0) و "
    "تقویم‌های مرکز تقویم "
    "مؤسسهٔ ژئوفیزیک دانشگاه تهران: \u200Ehttps://calendar.ut.ac.ir\n"
    "مناسبت‌ها و تعطیلات: تقویم رسمی %2 ایران (مرکز تقویم "
    "دانشگاه "
    "تهران)، تقویم دولتی "
    "افغانستان و روزهای جهانی سازمان ملل، به گردآوری "
    "داده‌های "
    "رویداد persian-calendar "
    "(CC0 1.0): \u200Ehttps://github.com/persian-calendar";

constexpr const char* kPurpose =
    "«Daylune» تلاشی است برای فراهم کردن برنامه‌ای کاربردی "
    "برای "
    "همهٔ "
    "کسانی "
    "که "
    "نیازمند "
    "هماهنگی با هر سه تقویم شمسی، میلادی و قمری هستند. این برنامه رایگان و بدون هیچ ضمانتی "
    "در اختیار همگان است.";

constexpr const char* kCaution =
    "با آنکه همهٔ تلاش ممکن برای بی‌نقص بودن محاسبات "
    "انجام "
    "شده "
    "است، "
    "اکیداً "
    "توصیه "
    "می‌کنیم "
    "اطلاعات این برنامه بدون رعایت احتیاط برای انجام امور شرعی به کار گرفته نشود.";

constexpr int kWidth = 434;
constexpr int kHeight = 404;
constexpr int kColumn = 383; // the width of the lower rows
constexpr int kColumnLeft = (kWidth - kColumn) / 2;

// A crescent among stars over a line of calligraphy, "گاه‌شمار" (the calendar), on white.
// The lower left stays white: the purpose paragraph runs over it.
QPixmap artwork() {
    QPixmap picture(232, 174);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0x1d, 0x2b, 0x53);
    const QColor gold(0xd9, 0xa4, 0x1e);
    QRadialGradient glow(QPointF(176, 52), 70);
    glow.setColorAt(0, QColor(0xe8, 0xee, 0xf8));
    glow.setColorAt(1, Qt::white);
    painter.fillRect(QRectF(96, 0, 136, 174), glow);
    painter.setPen(Qt::NoPen);
    painter.setBrush(navy);
    for (const QPointF star :
         {QPointF(112, 18), QPointF(140, 40), QPointF(214, 96), QPointF(124, 70), QPointF(206, 20)})
        painter.drawEllipse(star, 1.6, 1.6);
    QPainterPath moon;
    moon.addEllipse(QRectF(150, 16, 56, 56));
    QPainterPath bite;
    bite.addEllipse(QRectF(164, 8, 52, 52));
    painter.fillPath(moon.subtracted(bite), gold);
    painter.setFont(calligraphyFont(30));
    painter.setPen(navy);
    painter.drawText(QRect(90, 90, 142, 70), Qt::AlignHCenter | Qt::AlignVCenter,
                     QString::fromUtf8("گاه‌شمار"));
    return picture;
}

QLabel* fixedLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                   bool wrap) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(wrap);
    // Every line against the right edge, the last one of a paragraph too (a plain AlignRight
    // would mean the left edge in this right-to-left window).
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignTop);
    return label;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName("about");
    setWindowTitle("درباره");
    setFixedSize(kWidth, kHeight);
    setLayoutDirection(Qt::RightToLeft);
    setFont(interfaceFont(11));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    aboutFrame = new QFrame(this);
    aboutFrame->setObjectName("aboutFrame");
    aboutFrame->setGeometry(0, 0, kWidth, kHeight);
    aboutFrame->setFrameStyle(QFrame::Box | QFrame::Plain);

    artworkImg = new QLabel(aboutFrame);
    artworkImg->setObjectName("artworkImg");
    artworkImg->setPixmap(artwork());
    artworkImg->setGeometry(kWidth - 232 - 1, 1, 232, 174);

    // In the interface face, not the calligraphy's: at a paragraph's size the installed
    // Nastaliq runs its stacked words into the lines around them, and the text is there to be
    // read. The lines stand a little apart; the paragraph takes the white column left of the
    // picture's artwork, down to the rows below it.
    purposeLbl = fixedLabel(aboutFrame, "purposeLbl",
                            // Right to left, though it begins with the Latin «Daylune».
                            QString("<p dir=\"rtl\" style=\"line-height: 140%; margin-right: "
                                    "12px\">%1</p>")
                                .arg(QString(kPurpose).toHtmlEscaped()),
                            QRect(13, 24, 284, 150), true);
    purposeLbl->setTextFormat(Qt::RichText);
    purposeLbl->setFont(interfaceFont(14));

    readMoreLbl = fixedLabel(aboutFrame, "readMoreLbl",
                             "برای اطلاعات بیشتر یا راهنمایی در کاربرد برنامه به نشانی زیر "
                             "مراجعه کنید:",
                             QRect(kColumnLeft, 180, kColumn, 34), true);
    helpAddressLbl = fixedLabel(aboutFrame, "helpAddressLbl", QString(), QRect(), false);
    helpAddressLbl->setTextFormat(Qt::RichText);
    setTextColour(helpAddressLbl, Qt::blue);
    openLinksOf(helpAddressLbl);
    showHelpAddress(kWebPage, platform::userGuideFile());

    sourcesLbl = fixedLabel(
        aboutFrame, "sourcesLbl",
        "در این برنامه به‌طور مستقیم یا غیرمستقیم از "
        "منابع "
        "آزاد "
        "زیر "
        "استفاده "
        "شده است:",
        QRect(kColumnLeft, 232, kColumn, 25), true);
    creditsMemo = new QPlainTextEdit(aboutFrame);
    creditsMemo->setObjectName("creditsMemo");
    creditsMemo->setGeometry(kColumnLeft, 258, kColumn, 63);
    creditsMemo->setFrameStyle(QFrame::NoFrame);
    creditsMemo->setReadOnly(true);
    creditsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Right to left, though a line may begin with a Latin name ("Daylune:", "Qt:"), which would
    // otherwise turn its line around.
    QTextOption lines = creditsMemo->document()->defaultTextOption();
    lines.setTextDirection(Qt::RightToLeft);
    creditsMemo->document()->setDefaultTextOption(lines);
    creditsMemo->setPlainText(QString(kCredits).arg(shownNumber(3), shownNumber(1405)));

    cautionFrame = new QFrame(aboutFrame);
    cautionFrame->setObjectName("cautionFrame");
    cautionFrame->setGeometry(kColumnLeft, 326, kColumn, 73);
    cautionFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    cautionFrame->setAutoFillBackground(true);
    QPalette face = cautionFrame->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    cautionFrame->setPalette(face);
    cautionTitleLbl =
        fixedLabel(cautionFrame, "cautionTitleLbl", "توجه:", QRect(kColumn - 48, 5, 40, 15), false);
    setTextColour(cautionTitleLbl, Qt::red);
    cautionLbl = fixedLabel(cautionFrame, "cautionLbl", kCaution,
                            QRect(kColumn - 339 - 8, 20, 339, 42), true);
    // Three lines of the face in use, where it is taller than Tahoma.
    cautionLbl->resize(339, std::max(42, cautionLbl->fontMetrics().lineSpacing() * 3));
    setTextColour(cautionLbl, QColor(0x80, 0x80, 0x80));
}

void AboutDialog::showHelpAddress(const QString& webPage, const std::filesystem::path& userGuide) {
    const QUrl address = helpAddress(webPage, userGuide);
    if (!webPage.isEmpty()) {
        helpAddressLbl->setText(helpLink(address, webPage));
        helpAddressLbl->setGeometry(kColumnLeft + kColumn - 154, 212, 154, 15);
        return;
    }
    // The guide's name and the manual page take the width of the rows around them.
    helpAddressLbl->setText(helpLink(address, "راهنمای کاربر") + "، " +
                            manualPageLine().toHtmlEscaped());
    helpAddressLbl->setGeometry(kColumnLeft, 212, kColumn, 15);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        hide();
    else
        QWidget::keyPressEvent(event);
}

void AboutDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
