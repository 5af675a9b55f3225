// SPDX-License-Identifier: GPL-3.0-or-later
// The about window, and the pictures of the dialogs for a person to look at.
#include "DialogsFixture.h"
#include "GuideWindow.h"

#include "Ink.h"
#include "OpenedUrls.h"
#include "ProgramPaths.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <stdexcept>
#include <vector>

namespace {

// Each line of a rich-text label drawn alone, where the label lays it out, on the label's
// ground, in a picture reaching `room` pixels past the label's edges (the label's pixel (x, y)
// is the picture's (x + room, y + room)), so that what the label would cut off shows too.
std::vector<Ink> linesDrawnAlone(const QLabel& label, int room) {
    // The label's own layout of its text.
    const auto* text = label.findChild<QTextDocument*>();
    if (!text) throw std::runtime_error("the label holds no laid-out rich text");
    QImage ground(label.size() + QSize(2 * room, 2 * room), QImage::Format_ARGB32);
    ground.fill(label.palette().color(QPalette::Window));
    const QPointF origin = QPointF(room, room) + label.contentsRect().topLeft();
    std::vector<Ink> lines;
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            QImage drawn = ground.copy();
            QPainter painter(&drawn);
            painter.setPen(label.palette().color(QPalette::WindowText));
            layout->lineAt(i).draw(&painter, origin + layout->position());
            painter.end();
            lines.emplace_back(drawn, ground);
        }
    }
    return lines;
}

} // namespace

TEST_F(Dialogs, AboutWindow) {
    EXPECT_EQ(about.size(), QSize(434, 404));
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(about.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(
        about.cautionLbl->text().toStdString(),
        "با آنکه همهٔ تلاش ممکن برای بی‌نقص بودن محاسبات "
        "انجام "
        "شده "
        "است، "
        "اکیداً "
        "توصیه "
        "می‌کنیم "
        "اطلاعات این برنامه بدون رعایت احتیاط برای انجام امور شرعی به کار گرفته نشود.");
    EXPECT_TRUE(
        QTextDocumentFragment::fromHtml(about.purposeLbl->text())
            .toPlainText()
            .trimmed()
            .startsWith(
                "«Daylune» تلاشی است برای فراهم کردن برنامه‌ای "
                "کاربردی"));
    EXPECT_EQ(about.artworkImg->pixmap().size(), QSize(232, 174));
    // Each work with its address, in Persian; the place list's sources with their licences.
    const QStringList credits = about.creditsMemo->toPlainText().split('\n');
    EXPECT_GE(credits.size(), 5);
    for (const QString& line : credits)
        EXPECT_TRUE(line.contains(": \u200Ehttps://")) << line.toStdString();
    EXPECT_TRUE(about.creditsMemo->toPlainText().contains("GeoNames"));
    EXPECT_TRUE(about.creditsMemo->toPlainText().contains("CC BY 4.0"));
    // The interface's face, under its own licence.
    EXPECT_TRUE(about.creditsMemo->toPlainText().contains("Vazirmatn"));
    EXPECT_TRUE(about.creditsMemo->toPlainText().contains("SIL Open Font License"));
    // The occasions of the event packages, with their source.
    EXPECT_TRUE(about.creditsMemo->toPlainText().contains(
        "داده‌های رویداد persian-calendar"));
    EXPECT_TRUE(about.creditsMemo->toPlainText().contains("iso-codes"));
    EXPECT_TRUE(about.creditsMemo->toPlainText().contains("LGPL"));
    EXPECT_TRUE(about.creditsMemo->isReadOnly());
}

// Where to read more: the Persian user guide installed with the program, opened in the
// program's guide window, and the manual page; a web page that the build names wins.
TEST_F(Dialogs, AboutPointsAtTheUserGuideAndTheManualPage) {
    EXPECT_FALSE(about.readMoreLbl->isHidden());
    EXPECT_FALSE(about.helpAddressLbl->isHidden());
    const std::filesystem::path file = platform::userGuideFile();
    const QUrl guide = QUrl::fromLocalFile(QString::fromStdString(file.string()));
    if (!*DAYLUNE_WEB_PAGE) {
        EXPECT_EQ(QTextDocumentFragment::fromHtml(about.helpAddressLbl->text()).toPlainText(),
                  "راهنمای کاربر، راهنمای خط فرمان: \u200Eman daylune-cli\u200E");
        EXPECT_TRUE(
            about.helpAddressLbl->text().contains("href=\"" + guide.toString(QUrl::FullyEncoded)))
            << about.helpAddressLbl->text().toStdString();
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        OpenedUrls opened("file");
        emit about.helpAddressLbl->linkActivated(guide.toString(QUrl::FullyEncoded));
        EXPECT_TRUE(opened.urls.isEmpty()) << "the guide went to another program";
        GuideWindow* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<GuideWindow*>(w); g && g->isVisible()) window = g;
        ASSERT_NE(window, nullptr) << "the link opened no guide window";
        window->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    about.showHelpAddress("https://daylune.example.org", file);
    EXPECT_EQ(QTextDocumentFragment::fromHtml(about.helpAddressLbl->text()).toPlainText(),
              "https://daylune.example.org");
    EXPECT_EQ(about.helpAddressLbl->size(), QSize(154, 15));
    OpenedUrls opened("https");
    emit about.helpAddressLbl->linkActivated("https://daylune.example.org");
    EXPECT_EQ(opened.urls, QList<QUrl>{QUrl("https://daylune.example.org")});
}

// The purpose paragraph: each line whole inside the label, and at least one clear pixel between
// any two lines (drawn alone, as the day cells' numbers are).
TEST_F(Dialogs, PurposeParagraphLinesStayApart) {
    about.show();
    QApplication::processEvents();
    QLabel& label = *about.purposeLbl;
    constexpr int room = 40;
    const std::vector<Ink> lines = linesDrawnAlone(label, room);
    ASSERT_GE(lines.size(), 3u);

    // The lines cut to the label are what the label shows.
    QImage ground(label.size(), QImage::Format_ARGB32);
    ground.fill(label.palette().color(QPalette::Window));
    const QRect labelRect(QPoint(0, 0), label.size());
    QRect drawn;
    for (const Ink& line : lines) drawn |= line.box().translated(-room, -room) & labelRect;
    EXPECT_EQ(drawn,
              Ink(label.grab().toImage().convertToFormat(QImage::Format_ARGB32), ground).box());

    const QRect inside = labelRect.translated(room, room);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].box().isEmpty()) continue; // a line of no ink cuts nothing off
        const QRect box = lines[i].box().translated(-room, -room);
        EXPECT_TRUE(inside.contains(lines[i].box()))
            << "line " << i << " at (" << box.x() << ", " << box.y() << ") " << box.width() << "x"
            << box.height() << " is cut off by the label of " << label.width() << "x"
            << label.height();
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (const auto touch = lines[i].firstTouch(lines[j]))
                ADD_FAILURE() << "lines " << i << " and " << j << " touch at (" << touch->x() - room
                              << ", " << touch->y() - room << ")";
    }
}

TEST_F(Dialogs, PackageInformationLayout) {
    EXPECT_EQ(packageInfo.size(), QSize(377, 312));
    EXPECT_EQ(packageInfo.windowTitle().toStdString(), "دربارهٔ بستهٔ رویدادها");
    for (QLabel* value :
         {packageInfo.dbNameLbl, packageInfo.authorLbl, packageInfo.lastChangeLbl,
          packageInfo.calTypeLbl, packageInfo.recordCountLbl, packageInfo.providerLbl}) {
        EXPECT_EQ(value->width(), 265) << value->objectName().toStdString();
        EXPECT_TRUE(value->font().bold());
        // The value stands at the left of its caption.
        EXPECT_LT(value->x(), packageInfo.nameTitle->x());
    }
    EXPECT_EQ(packageInfo.providerLbl->size(), QSize(265, 146));
    EXPECT_EQ(packageInfo.okButton->text().toStdString(), "بسیار خوب");
}

// The dialogs as a person sees them, each tab of the options on its own, for the docs.
TEST_F(Dialogs, Pictures) {
    const QDir out(QString::fromUtf8(DAYLUNE_TEST_ARTIFACTS));
    ASSERT_TRUE(out.mkpath("."));
    writePackage("a.s3db",
                 "INSERT INTO db_definition VALUES ('DB_NAME', 'مناسبت‌های رسمی "
                 "ایران');");
    writePackage("b.s3db", "INSERT INTO db_definition VALUES ('DB_NAME', 'روزهای جهانی');");
    // An installed program's sound, rather than this build's folder.
    program.settings.azanFile = "/usr/share/daylune/Sound/azan.mp3";
    options.show();
    auto* tabs = options.findChild<QTabWidget*>("tabs");
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_TRUE(options.grab().save(out.filePath(QString("options-tab%1.png").arg(i + 1))));
    }
    tabs->setCurrentIndex(0);
    options.praytimeMtd->setCurrentIndex(6);
    emit options.praytimeMtd->activated(6);
    QApplication::processEvents();
    EXPECT_TRUE(options.grab().save(out.filePath("options-tab1-manual.png")));

    search.show();
    search.locationEdt->setText("نجف");
    search.searchButton->click();
    EXPECT_TRUE(search.grab().save(out.filePath("location-search.png")));
    about.show();
    EXPECT_TRUE(about.grab().save(out.filePath("about.png")));
}
