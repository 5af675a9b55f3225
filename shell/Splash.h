// SPDX-License-Identifier: GPL-3.0-or-later
// The splash at start: the program's name in calligraphy, its version and a crescent, in a
// frameless window that hides itself after a few seconds and is not shown again. Once hidden,
// its pictures and the calligraphic face are let go: they would only sit in memory for the
// rest of the run.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QTimer;

class Splash final : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

    // The line under the name, in the digits of the settings (read after the splash is made).
    void showVersion(const QString& text);

    // The panel and its labels; null once the splash is hidden.
    QFrame* splashPanel = nullptr;
    QLabel* titleLbl = nullptr;
    QLabel* versionLbl = nullptr;
    QLabel* crescentImg = nullptr;
    QTimer* hideTimer = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void hideForGood();
};
