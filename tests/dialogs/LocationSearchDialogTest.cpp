// SPDX-License-Identifier: GPL-3.0-or-later
// The location search window against a real HTTP server on 127.0.0.1, and offline.
#include "DialogsFixture.h"

#include "Ink.h"

#include "../places/TestHttpServer.h"
#include "TestLocales.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

QByteArray answerOf(const QByteArray& name, const QList<QByteArray>& rows) {
    QByteArray xml = "<?xml version=\"1.0\"?>\n<kml><Response>\n    <name>" + name + "</name>";
    for (const QByteArray& row : rows) {
        const QList<QByteArray> parts = row.split('|');
        xml += "\n    <Placemark><address>" + parts[0] + "</address><Point><coordinates>" +
               parts[1] + "</coordinates></Point></Placemark>";
    }
    return xml + "\n  </Response></kml>";
}

// How long the tests of a service that never answers wait for it.
constexpr std::chrono::milliseconds kSilenceLimit{400};

class LocationSearch : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        writeBytes(settingsFile(),
                   "[GEOCODER]\r\nhost=" + server.host() + "\r\nkey=the-service-key\r\n");
        server.answer = [](const QByteArray&) {
            return answerWith(
                answerOf("Tehran", {"Tehran, Iran|51.4,35.7,0", "Tehran, Kerman|57.1,30.2,0"}));
        };
        // Room for an answer on a loaded machine; the tests of a silent service shorten it.
        search.locationSearch.limits.time = std::chrono::seconds(10);
        options.show();
        search.show();
    }

    void searchFor(const QString& text) {
        search.locationEdt->setText(text);
        search.searchButton->click();
    }
    // As a click on the row selects it.
    void chooseRow(int row) {
        search.resultList->selectionModel()->select(search.resultList->model()->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    }
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> rows;
        for (int r = 0; r < search.resultList->rowCount(); ++r)
            rows.push_back(search.resultList->item(r, 0)->text().toStdString() + "|" +
                           search.resultList->item(r, 1)->text().toStdString() + "," +
                           search.resultList->item(r, 2)->text().toStdString());
        return rows;
    }
    std::string message() const {
        const QMessageBox* box = shownMessage("searchMessage");
        return box ? box->text().toStdString() : std::string();
    }

    TestHttpServer server;
};

// The coordinates in the program's digits.
const std::vector<std::string> kTwoRows = {"Tehran, Iran|۵۱.۴,۳۵.۷", "Tehran, Kerman|۵۷.۱,۳۰.۲"};

} // namespace

// The title names what is searched: the place list that ships, or the service's host.
TEST_F(LocationSearch, TitleNamesWhatIsSearched) {
    search.hide();
    writeBytes(settingsFile(), "[LOCATION]\r\nlatitude=35.7\r\n");
    search.show();
    EXPECT_EQ(search.windowTitle().toStdString(),
              "جستجوی موقعیت جغرافیایی در فهرست مکان‌ها");
    search.hide();
    writeBytes(settingsFile(), "[GEOCODER]\r\nhost=http://127.0.0.1:9\r\n");
    search.show();
    EXPECT_EQ(search.windowTitle().toStdString(),
              "جستجوی موقعیت جغرافیایی در \u2066http://127.0.0.1:9\u2069");
    EXPECT_EQ(search.windowTitle().indexOf("گوگل"), -1);
}

TEST_F(LocationSearch, WindowAndColumns) {
    EXPECT_EQ(search.size(), QSize(393, 198));
    ASSERT_EQ(search.resultList->columnCount(), 3);
    const char* captions[] = {"آدرس کامل", "طول", "عرض"};
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(search.resultList->horizontalHeaderItem(c)->text().toStdString(), captions[c]);
    // The three columns share the 355 pixels; a coordinate column holds "-179.12345" whole.
    EXPECT_EQ(search.resultList->columnWidth(0) + search.resultList->columnWidth(1) +
                  search.resultList->columnWidth(2),
              355);
    for (int c : {1, 2})
        EXPECT_GE(search.resultList->columnWidth(c),
                  search.resultList->fontMetrics().horizontalAdvance("-179.12345") + 8);
}

// A negative coordinate reads with its sign before the digits: the digits stand where they stand
// without the sign, against the cell's right edge, and the sign goes to their left.
TEST_F(LocationSearch, NegativeCoordinatesKeepTheirSignInFront) {
    const auto cellPicture = [this](const QByteArray& longitude) {
        server.answer = [longitude](const QByteArray&) {
            return answerWith(answerOf("x", {"Somewhere|" + longitude + ",1,0"}));
        };
        searchFor("x");
        QApplication::processEvents();
        const QRect area = search.resultList->visualRect(search.resultList->model()->index(0, 1));
        return search.resultList->viewport()->grab(area).toImage();
    };
    const QImage empty = cellPicture("");
    const Ink plain(cellPicture("4.89562"), empty);
    const Ink signed_(cellPicture("-4.89562"), empty);
    ASSERT_FALSE(plain.box().isEmpty());
    int shared = 0, all = 0;
    for (int y = plain.box().top(); y <= plain.box().bottom(); ++y)
        for (int x = plain.box().left(); x <= plain.box().right(); ++x)
            if (plain.at(x, y)) {
                ++all;
                shared += signed_.at(x, y);
            }
    EXPECT_GE(shared * 10, all * 9) << "the digits moved: the sign is not at their left";
    EXPECT_LT(signed_.box().left(), plain.box().left() - 1);
}

TEST_F(LocationSearch, RowsAndTheCopyIntoTheOptions) {
    const std::string settingsBefore = readBytes(settingsFile());
    searchFor("Tehran");
    EXPECT_EQ(message(), "");
    EXPECT_EQ(search.searchTag->text(), "Tehran");
    EXPECT_EQ(rowTexts(), kTwoRows);

    chooseRow(1);
    search.setPlaceButton->click();
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(options.lngEdt->text(), "۵۷.۱");
    EXPECT_EQ(options.latEdt->text(), "۳۰.۲");
    EXPECT_EQ(readBytes(settingsFile()), settingsBefore) << "nothing is saved here";
}

// A chosen place proposes its country's method, which the user may still change before saving,
// and gives the settings its name; coordinates typed afterwards are nobody's name.
TEST_F(LocationSearch, AChosenPlaceProposesItsMethodAndNamesThePlace) {
    server.answer = [](const QByteArray&) {
        return answerWith(answerOf("Mecca", {"Mecca, Makkah Region, Saudi Arabia|39.8262,21.4225,0",
                                             "Kerman, Iran|57.1,30.2,0"}));
    };
    options.praytimeMtd->setCurrentIndex(0);
    searchFor("Mecca");
    chooseRow(0);
    search.setPlaceButton->click();
    EXPECT_EQ(options.praytimeMtd->currentIndex(), 4) << "Umm al-Qura was not proposed";
    options.praytimeMtd->setCurrentIndex(0); // the user keeps another
    options.okBtn->click();
    EXPECT_EQ(program.settings.prayMethod, 0);
    EXPECT_TRUE(program.settings.prayMethodSaved);
    EXPECT_EQ(program.settings.placeName, "Mecca, Makkah Region, Saudi Arabia");

    options.show();
    search.show();
    searchFor("Mecca");
    chooseRow(1);
    search.setPlaceButton->click();
    EXPECT_EQ(options.praytimeMtd->currentIndex(), int(kTehranMethod));
    options.latEdt->setFocus();
    QTest::keyClick(options.latEdt, Qt::Key_End);
    QTest::keyClick(options.latEdt, Qt::Key_1);
    options.okBtn->click();
    EXPECT_EQ(program.settings.placeName, "") << "typed coordinates kept the chosen place's name";
    EXPECT_EQ(program.settings.prayMethod, kTehranMethod);
}

// "تنظيم" waits for a chosen row: a click without one could only close the window silently.
TEST_F(LocationSearch, SetWaitsForAChosenRow) {
    EXPECT_FALSE(search.setPlaceButton->isEnabled()) << "no rows yet";
    searchFor("Tehran");
    search.resultList->clearSelection();
    EXPECT_FALSE(search.setPlaceButton->isEnabled());
    chooseRow(0);
    EXPECT_TRUE(search.setPlaceButton->isEnabled());
    search.resultList->clearSelection();
    EXPECT_FALSE(search.setPlaceButton->isEnabled());
    chooseRow(1);
    // A search that finds nothing takes the rows, and the choice, away.
    server.answer = [](const QByteArray&) { return answerWith(answerOf("Atlantis", {})); };
    searchFor("Atlantis");
    EXPECT_FALSE(search.setPlaceButton->isEnabled());
    EXPECT_TRUE(search.isVisible());
}

// A search that finds no place says so, in the words of the window, and the table is empty.
TEST_F(LocationSearch, NothingFoundIsSaid) {
    const char* kNothingFound = "مکانی با این نام پیدا نشد.";
    searchFor("Tehran");
    EXPECT_EQ(message(), "");
    server.answer = [](const QByteArray&) { return answerWith(answerOf("Atlantis", {})); };
    searchFor("Atlantis");
    EXPECT_EQ(message(), kNothingFound);
    EXPECT_TRUE(rowTexts().empty());
    closeMessages();
    // The place list that ships with Daylune says the same.
    writeBytes(settingsFile(), "");
    searchFor("Qwxzqwxz");
    EXPECT_EQ(message(), kNothingFound);
    EXPECT_TRUE(rowTexts().empty());
}

// Under regional settings whose separator is U+066B the copied coordinates are in that format,
// and the options dialog saves them.
TEST_F(LocationSearch, FoundCoordinatesCanBeSavedUnderAnArabicSeparator) {
    ScopedEnv locpath("LOCPATH", compiledLocales({"ps_AF"}).string());
    ScopedEnv all("LC_ALL", std::string("ps_AF.UTF-8"));
    searchFor("Tehran");
    chooseRow(1);
    search.setPlaceButton->click();
    EXPECT_EQ(options.lngEdt->text().toStdString(), "۵۷\u066B۱");
    options.okBtn->click();
    EXPECT_FALSE(options.isVisible());
    EXPECT_EQ(program.settings.longitude, 57.1);
    EXPECT_EQ(program.settings.latitude, 30.2);
}

// A failed search shows the connection message and keeps the rows of the last good one.
TEST_F(LocationSearch, FailedSearchKeepsThePreviousRows) {
    searchFor("Tehran");
    ASSERT_EQ(rowTexts(), kTwoRows);
    const QByteArray big(1024 * 1024 + 1, 'x');
    const std::vector<std::pair<const char*, std::function<TestAnswer()>>> failures = {
        {"error status",
         [] {
             TestAnswer a = answerWith("busy");
             a.status = "503 Service Unavailable";
             return a;
         }},
        {"never answers", [] { return noAnswer(); }},
        {"oversized", [&] { return answerWith(answerOf("x", {big + "|1,2"})); }},
    };
    for (const auto& [what, failure] : failures) {
        server.answer = [&](const QByteArray&) { return failure(); };
        search.locationSearch.limits.time = kSilenceLimit;
        searchFor("Shiraz");
        EXPECT_EQ(message(), places::kConnectionMessage) << what;
        EXPECT_EQ(rowTexts(), kTwoRows) << what;
        EXPECT_EQ(search.searchTag->text(), "Tehran") << what;
        EXPECT_EQ(message().find("the-service-key"), std::string::npos);
        closeMessages();
    }
}

// Without the HTTP part the search is reported in the user's words, and the window stays usable.
TEST_F(LocationSearch, AMissingHttpPartIsReported) {
    search.locationSearch.httpModuleFile = "/nonexistent/libdaylune_http.so";
    searchFor("Tehran");
    QMessageBox* report = shownMessage("errorReport");
    ASSERT_NE(report, nullptr);
    EXPECT_NE(report->text().toStdString().find(places::kHttpModuleMessage), std::string::npos)
        << report->text().toStdString();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(search.searchButton->isEnabled());
    EXPECT_TRUE(rowTexts().empty());
    closeMessages();
}

// While the service is silent the window goes on painting and its timers run; what would start
// another search waits.
TEST_F(LocationSearch, WaitingKeepsTheWindowAlive) {
    server.answer = [](const QByteArray&) { return noAnswer(); };
    search.locationSearch.limits.time = kSilenceLimit;
    bool buttonWhileWaiting = true;
    int paints = 0;
    QTimer::singleShot(100, [&] {
        buttonWhileWaiting = search.searchButton->isEnabled();
        search.resultList->viewport()->repaint();
        paints = 1;
    });
    searchFor("Tehran");
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(buttonWhileWaiting);
    EXPECT_TRUE(search.searchButton->isEnabled());
    EXPECT_EQ(message(), places::kConnectionMessage);
}

TEST_F(LocationSearch, CancelEndsAWaitingSearch) {
    server.answer = [](const QByteArray&) { return noAnswer(); };
    search.locationSearch.limits.time = std::chrono::seconds(20);
    QTimer::singleShot(100, [&] { search.cancelButton->click(); });
    QElapsedTimer clock;
    clock.start();
    searchFor("Tehran");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(search.isVisible());
    EXPECT_EQ(message(), "");
}

TEST_F(LocationSearch, EmptyTextSendsNothing) {
    searchFor("");
    EXPECT_EQ(message(), places::kEmptyTextMessage);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(LocationSearch, PersianQueryArrivesAsCodePageBytes) {
    searchFor("تهران");
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(
        TestHttpServer::target(server.requests[0]).startsWith("/maps/geo?q=%CA%E5%D1%C7%E4&"));
}

// Without a service the list that ships with Daylune answers.
TEST_F(LocationSearch, OfflineWithoutAService) {
    writeBytes(settingsFile(), "[LOCATION]\r\nlatitude=35.7\r\n");
    searchFor("تهران");
    EXPECT_EQ(message(), "");
    ASSERT_GE(search.resultList->rowCount(), 1);
    EXPECT_EQ(search.resultList->item(0, 0)->text().toStdString(),
              "تهران - Tehran, Tehran Province, Iran");
    EXPECT_EQ(search.searchTag->text().toStdString(), "تهران");
    EXPECT_TRUE(server.requests.isEmpty());
}

// Opened by the magnifier as a window modal to the options alone, so that the tray and the other
// windows stay usable; what it holds stays for the next opening.
TEST_F(LocationSearch, OpenedByTheMagnifier) {
    searchFor("Tehran");
    search.hide();
    bool modal = false;
    QTimer::singleShot(0, [&] {
        modal = search.isVisible() && search.windowModality() == Qt::WindowModal &&
                search.parentWidget() == &options;
        search.cancelButton->click();
    });
    options.findPlaceButton->click();
    EXPECT_TRUE(modal);
    EXPECT_EQ(search.locationEdt->text(), "Tehran");
    EXPECT_EQ(rowTexts(), kTwoRows);
}
