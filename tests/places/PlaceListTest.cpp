#include "PlaceList.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace places;

namespace {

std::vector<std::string> addresses(const std::vector<PlaceRow>& rows) {
    std::vector<std::string> out;
    for (const PlaceRow& row : rows) out.push_back(row.address);
    return out;
}

// A few places in the shipped list's form.
constexpr const char* kList =
    "# comment\n"
    "1\tSpringfield\tIllinois\tUnited States\tUS\t39.80172\t-89.64371\t116250\t\n"
    "2\tSpringfield\tMissouri\tUnited States\tUS\t37.21533\t-93.29824\t166810\t\n"
    "3\tWest Springfield\tMassachusetts\tUnited States\tUS\t42.10704\t-72.62037\t28391\t\n"
    "4\tSpringfields\tSomewhere\tUnited States\tUS\t1\t2\t999999\t\n"
    "5\tBandar Abbas\tHormozgan\tIran\tIR\t27.1865\t56.2808\t352173\tبندرعباس\n"
    "6\tKhorramabad\tLorestan Province\tIran\tIR\t33.48778\t48.35583\t329825\tخرم‌آباد\r\n"
    "7\tAndorra la Vella\tAndorra la Vella\tAndorra\tAD\t42.50779\t1.52109\t20430\t\n";

} // namespace

TEST(SearchKey, FoldsWhatATypistMayVary) {
    constexpr struct {
        const char* text;
        const char* key;
    } kCases[] = {
        {"Tehran", "tehran"},
        {"  São   Paulo ", "sao paulo"},
        {"Āzādshahr", "azadshahr"},
        {"Gonbad-e Kāvūs", "gonbad e kavus"},
        {"Qā’en", "qaen"},
        {"Ra's al Khaymah", "ras al khaymah"},
        {"شيراز", "شیراز"},               // Arabic yeh
        {"كرج", "کرج"},                   // Arabic kaf
        {"مَشهَد", "مشهد"},                 // vowel marks
        {"خرم‌آباد", "خرماباد"}, // zero-width non-joiner, alef with madda
        {"۱۲ ١٢", "12 12"},
        {"", ""},
    };
    for (const auto& [text, key] : kCases) EXPECT_EQ(searchKey(text), key) << text;
}

TEST(PlaceList, BestMatchFirst) {
    const PlaceList list = PlaceList::parse(kList, "test");
    EXPECT_EQ(list.size(), 7u);
    // Whole names first, the larger first; then names that begin with the text; then names with
    // a word that does.
    EXPECT_EQ(addresses(list.search("springfield")),
              (std::vector<std::string>{"Springfield, Missouri, United States",
                                        "Springfield, Illinois, United States",
                                        "Springfields, Somewhere, United States",
                                        "West Springfield, Massachusetts, United States"}));
    EXPECT_EQ(list.search("spring", 2).size(), 2u);
    EXPECT_TRUE(list.search("ringfield").empty());
    EXPECT_TRUE(list.search("").empty());
    EXPECT_TRUE(list.search(" , ").empty());
}

TEST(PlaceList, FurtherPartsNameTheProvinceOrCountry) {
    const PlaceList list = PlaceList::parse(kList, "test");
    for (const char* query :
         {"Springfield, Illinois", "springfield, ill", "Springfield ، illinois"})
        EXPECT_EQ(addresses(list.search(query)),
                  std::vector<std::string>{"Springfield, Illinois, United States"})
            << query;
    EXPECT_EQ(list.search("Springfield, US").size(), 4u);
    EXPECT_EQ(list.search("Springfield, united states, missouri").size(), 1u);
    EXPECT_TRUE(list.search("Springfield, France").empty());
}

TEST(PlaceList, PersianNamesWithOrWithoutSpaces) {
    const PlaceList list = PlaceList::parse(kList, "test");
    const std::vector<PlaceRow> expected = {
        {"بندرعباس - Bandar Abbas, Hormozgan, Iran", "56.2808", "27.1865"}};
    for (const char* query : {"بندرعباس", "بندر عباس", "Bandar Abbas", "bandarabbas", "abbas"})
        EXPECT_EQ(list.search(query), expected) << query;
    for (const char* query : {"خرم‌آباد", "خرم آباد", "خرمآباد", "خرم"})
        EXPECT_EQ(list.search(query).size(), 1u) << query;
    // A province that bears the city's name is not repeated.
    EXPECT_EQ(addresses(list.search("andorra la vella")),
              std::vector<std::string>{"Andorra la Vella, Andorra"});
}

TEST(PlaceList, LineThatIsNoPlace) {
    for (const char* text : {"1\tA\tB\tC\tCC\t1\t2\n", "1\tA\tB\tC\tCC\t1\t2\tmany\t\n",
                             "1\t\tB\tC\tCC\t1\t2\t3\t\n"}) {
        try {
            PlaceList::parse(std::string("# first\n") + text, "places.tsv");
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("places.tsv', line 2"), std::string::npos)
                << e.what();
        }
    }
    EXPECT_THROW(PlaceList::load("/nonexistent/places.tsv"), std::runtime_error);
}

// The list the build ships beside the programs.
class ShippedPlaces : public ::testing::Test {
protected:
    static void SetUpTestSuite() { list = new PlaceList(PlaceList::load(defaultPlaceListFile())); }
    static void TearDownTestSuite() {
        delete list;
        list = nullptr;
    }
    static PlaceList* list;
};
PlaceList* ShippedPlaces::list = nullptr;

TEST_F(ShippedPlaces, WorldCities) {
    EXPECT_GT(list->size(), 20000u);
    for (const char* query : {"Tehran", "tehran", "تهران", "Tehran, Iran"}) {
        const std::vector<PlaceRow> rows = list->search(query);
        ASSERT_FALSE(rows.empty()) << query;
        EXPECT_EQ(rows[0].address, "تهران - Tehran, Tehran Province, Iran") << query;
        EXPECT_NEAR(std::atof(rows[0].longitude.c_str()), 51.42, 0.05);
        EXPECT_NEAR(std::atof(rows[0].latitude.c_str()), 35.69, 0.05);
    }
    const std::vector<PlaceRow> paris = list->search("Paris, France");
    ASSERT_FALSE(paris.empty());
    EXPECT_NEAR(std::atof(paris[0].latitude.c_str()), 48.85, 0.05);
}

// Every provincial capital of Iran is found by its Persian name, as a Persian keyboard or an
// Arabic one types it.
TEST_F(ShippedPlaces, ProvincialCapitalsByPersianName) {
    constexpr const char* kCapitals[] = {"تهران",    "کرج",
                                         "تبریز",    "ارومیه",
                                         "اردبیل",   "اصفهان",
                                         "ایلام",    "بوشهر",
                                         "شهرکرد",   "بیرجند",
                                         "مشهد",     "بجنورد",
                                         "اهواز",    "زنجان",
                                         "سمنان",    "زاهدان",
                                         "شیراز",    "قزوین",
                                         "قم",       "سنندج",
                                         "کرمان",    "کرمانشاه",
                                         "یاسوج",    "گرگان",
                                         "رشت",      "خرم‌آباد",
                                         "ساری",     "اراک",
                                         "بندرعباس", "همدان",
                                         "یزد"};
    for (const char* capital : kCapitals) {
        const std::vector<PlaceRow> rows = list->search(capital);
        ASSERT_FALSE(rows.empty()) << capital;
        EXPECT_EQ(rows[0].address.rfind(std::string(capital) + " - ", 0), 0u)
            << capital << ": " << rows[0].address;
        EXPECT_TRUE(rows[0].address.ends_with(", Iran")) << rows[0].address;
    }
    EXPECT_EQ(list->search("شيراز")[0].address, list->search("شیراز")[0].address);
}
