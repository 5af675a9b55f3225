// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuideWindow.h"

#include "Faces.h"
#include "ProgramPaths.h"

#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Shows a Markdown guide and follows its links. load fills the document; a click then goes through
// followLink, which sends a bare fragment to goToSection and any other link to the desktop.
// goToSection finds its heading by comparing sectionAnchor of the heading's text. showUserGuide
// keeps a single window and loads it when it is made.
QString pathText(const std::filesystem::path& file) {
    const std::u8string path = file.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(path.data()), qsizetype(path.size()));
}

} // namespace

// Spaces are not merged: "A & B" loses the sign but keeps both spaces, giving "a--b".
QString sectionAnchor(const QString& heading) {
    QString anchor;
    for (const QChar c : heading.trimmed()) {
        if (c.isLetterOrNumber() || c.isMark() || c == '-' || c == '_')
            anchor += c.toLower();
        else if (c.isSpace())
            anchor += '-';
    }
    return anchor;
}

GuideWindow::GuideWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("guideWindow");
    setWindowTitle("راهنمای Daylune");
    setLayoutDirection(Qt::RightToLeft);
    resize(620, 680);
    guideText = new QTextBrowser(this);
    guideText->setObjectName("guideText");
    guideText->setFont(interfaceFont(14));
    // Otherwise the browser would follow links itself and could replace the guide; anchorClicked
    // is still emitted.
    guideText->setOpenLinks(false);
    QTextOption paragraphs = guideText->document()->defaultTextOption();
    paragraphs.setTextDirection(Qt::RightToLeft);
    guideText->document()->setDefaultTextOption(paragraphs);
    guideText->document()->setDocumentMargin(16);
    connect(guideText, &QTextBrowser::anchorClicked, this, &GuideWindow::followLink);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(guideText);
}

void GuideWindow::load(const std::filesystem::path& file) {
    QFile guide(pathText(file));
    if (!guide.open(QIODevice::ReadOnly)) {
        guideText->setPlainText("راهنما خوانده نشد: " + guide.fileName() + "\n" +
                                guide.errorString());
        return;
    }
    guideText->document()->setMarkdown(QString::fromUtf8(guide.readAll()),
                                       QTextDocument::MarkdownDialectGitHub);
    // setMarkdown lays every paragraph out anew, without the document's default direction.
    for (QTextBlock block = guideText->document()->begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // Starts from the block's own format because setBlockFormat replaces it whole; a fresh one
        // would lose the heading level that goToSection needs.
        QTextBlockFormat format = block.blockFormat();
        format.setLayoutDirection(Qt::RightToLeft);
        cursor.setBlockFormat(format);
    }
    guideText->moveCursor(QTextCursor::Start);
}

bool GuideWindow::goToSection(const QString& anchor) {
    for (QTextBlock block = guideText->document()->begin(); block.isValid(); block = block.next()) {
        // Level 0 is ordinary text. Of two headings with the same anchor, the first wins.
        if (block.blockFormat().headingLevel() == 0 || sectionAnchor(block.text()) != anchor)
            continue;
        // The heading at the top of the view, not merely somewhere in it.
        guideText->moveCursor(QTextCursor::End);
        // Coming from the end, the view scrolls up and stops once the heading shows at the top
        // edge.
        guideText->setTextCursor(QTextCursor(block));
        guideText->ensureCursorVisible();
        return true;
    }
    return false;
}

void GuideWindow::followLink(const QUrl& link) {
    if (link.isRelative() && link.path().isEmpty()) {
        // Decoded, so percent-encoded Persian letters match the heading; an unknown anchor leaves
        // the view where it is.
        goToSection(link.fragment(QUrl::FullyDecoded));
        return;
    }
    QDesktopServices::openUrl(link);
}

GuideWindow& showUserGuide() {
    // QPointer becomes null when closing deletes the window, so the next call makes a new one.
    // While it is open, it is not reloaded.
    static QPointer<GuideWindow> window;
    if (!window) {
        window = new GuideWindow;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->load(platform::userGuideFile());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}
