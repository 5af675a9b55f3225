// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: what Daylune is for, where to read more, the open-source works it is built
// on, and a caution about relying on its prayer times. It has no buttons: the main window hides
// it when the program loses the focus, which is how the user dismisses it.
#pragma once

#include <QWidget>

#include <filesystem>

class QFrame;
class QLabel;
class QPlainTextEdit;

class AboutDialog final : public QWidget {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // helpAddressLbl, where to read more: the web page when there is one, else the user guide
    // installed with the program and the manual page. Set from the build's web page when made.
    void showHelpAddress(const QString& webPage, const std::filesystem::path& userGuide);

    QFrame* aboutFrame = nullptr;
    QLabel* artworkImg = nullptr;
    QLabel* purposeLbl = nullptr;
    QLabel* readMoreLbl = nullptr;
    QLabel* helpAddressLbl = nullptr;
    QLabel* sourcesLbl = nullptr;
    QPlainTextEdit* creditsMemo = nullptr;
    QFrame* cautionFrame = nullptr;
    QLabel* cautionTitleLbl = nullptr;
    QLabel* cautionLbl = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape closes the window, which has no button and no frame to close it by.
    void keyPressEvent(QKeyEvent* event) override;
};

// The one about window of the program.
extern AboutDialog* theAbout;
