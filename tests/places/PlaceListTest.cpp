// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlaceList.h"
#include "LocationSearch.h"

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
    "1\tSpringfield\tIllinois\tUnited States\tUS\t39.80172\t-89.64371\t116250\t\t\t\n"
    "2\tSpringfield\tMissouri\tUnited States\tUS\t37.21533\t-93.29824\t166810\t\t\t\n"
    "3\tWest Springfield\tMassachusetts\tUnited States\tUS\t42.10704\t-72.62037\t28391\t\t\t\n"
    "4\tSpringfields\tSomewhere\tUnited States\tUS\t1\t2\t999999\t\t\t\n"
    "5\tBandar Abbas\tHormozgan\tIran\tIR\t27.1865\t56.2808\t352173\tبندرعباس\t\t\n"
    "6\tKhorramabad\tLorestan "
    "Province\tIran\tIR\t33.48778\t48.35583\t329825\tخرم‌آباد\t\t\r\n"
    "7\tAndorra la Vella\tAndorra la Vella\tAndorra\tAD\t42.50779\t1.52109\t20430\t\t\t\n"
    "8\tBerlin\tBerlin\tGermany\tDE\t52.52437\t13.41053\t3426354\tبرلین\tآلمان\t\n"
    "9\tIsfahan\tIsfahan\tIran\tIR\t32.65246\t51.67462\t1547164\tاصفهان\t\tEsfahan,Ispahan\n"
    // A larger place whose name begins with another's whole name.
    "10\tBerlingen\tSomewhere\tGermany\tDE\t1\t2\t9999999\tبرلینگن\tآلمان\t\n";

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
        {"Tromsø", "tromso"},
        {"ŁÓDŹ", "lodz"},
        {"Malmö", "malmo"},
        {"Straße", "strasse"},
        {"Ærøskøbing", "aeroskobing"},
        {"Þórshöfn", "thorshofn"},
        {"Đakovo", "dakovo"},
        {"Diyarbakır", "diyarbakir"},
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
    EXPECT_EQ(list.size(), 10u);
    // Whole names first, the larger first; then names that begin with the text; then names with
    // a word that does.
    EXPECT_EQ(addresses(list.search("springfield")),
              (std::vector<std::string>{"Springfield, Missouri, United States",
                                        "Springfield, Illinois, United States",
                                        "Springfields, Somewhere, United States",
                                        "West Springfield, Massachusetts, United States"}));
    EXPECT_EQ(list.search("spring", 2).size(), 2u);
    // The whole Persian name before a larger place whose Persian name begins with it.
    EXPECT_EQ(addresses(list.search("برلین")),
              (std::vector<std::string>{"برلین - آلمان", "برلینگن - آلمان"}));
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
    // The country in Persian too.
    for (const char* query : {"برلین، آلمان", "برلین, المان", "Berlin, آلمان", "berlin, de"})
        EXPECT_EQ(list.search(query).size(), 2u) << query;
    EXPECT_TRUE(list.search("برلین، ایران").empty());
}

// A place abroad with a Persian name reads in Persian with its country; Iran's keep their Latin
// name and province after the Persian one, and so does a place whose country has no Persian
// name in the list.
TEST(PlaceList, AddressInPersianWithTheCountry) {
    const PlaceList list = PlaceList::parse(kList, "test");
    const std::vector<PlaceRow> expected = {{"برلین - آلمان", "13.41053", "52.52437"}};
    for (const char* query : {"برلین", "Berlin"}) EXPECT_EQ(list.search(query, 1), expected);
    EXPECT_EQ(addresses(list.search("اصفهان")), std::vector<std::string>{"اصفهان - Isfahan, Iran"});
    const PlaceList noCountry = PlaceList::parse(
        "1\tKabul\tKabul\tAfghanistan\tAF\t34.52813\t69.17233\t3043532\tکابل\t\t\n", "test");
    EXPECT_EQ(addresses(noCountry.search("کابل")),
              std::vector<std::string>{"کابل - Kabul, Afghanistan"});
}

// Other spellings are found as the name is: whole, by their beginning, with a province.
TEST(PlaceList, OtherSpellings) {
    const PlaceList list = PlaceList::parse(kList, "test");
    for (const char* query : {"Esfahan", "ESFAHAN", "Ispahan", "esfa", "Esfahan, Iran"})
        EXPECT_EQ(addresses(list.search(query)), std::vector<std::string>{"اصفهان - Isfahan, Iran"})
            << query;
    EXPECT_TRUE(list.search("Esfahan, Germany").empty());
    EXPECT_TRUE(list.search("fahan").empty());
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
    for (const char* text : {"1\tA\tB\tC\tCC\t1\t2\n", "1\tA\tB\tC\tCC\t1\t2\tmany\t\t\t\n",
                             "1\t\tB\tC\tCC\t1\t2\t3\t\t\t\n", "1\tA\tB\tC\tCC\t1\t2\t3\t\n",
                             "1\tA\tB\tC\tCC\t1\t2\t3\t\t\t\t\n"}) {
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

// What a Persian speaker types, and the place that must come first: Persian names of places
// abroad (the catalogue's and our own), the usual Latin spellings of Iran's cities, an exact
// name before a larger place whose name begins with it. The location search of the options'
// window and of daylune-cli gives the same order.
TEST_F(ShippedPlaces, FirstPlaceOfQuery) {
    constexpr struct {
        const char* query;
        const char* address;
    } kCases[] = {
        {"برلین", "برلین - آلمان"},
        {"Berlin", "برلین - آلمان"},
        {"برلین، آلمان", "برلین - آلمان"},
        {"کابل", "کابل - افغانستان"},
        {"هرات", "هرات - افغانستان"},
        {"مزار شریف", "مزار شریف - افغانستان"},
        {"کربلا", "کربلا - عراق"},
        {"نجف", "نجف - عراق"},
        {"نجف آباد", "نجف‌آباد - Najafābād, Isfahan, Iran"},
        {"مشهد", "مشهد - Mashhad, Razavi Khorasan Province, Iran"},
        {"لندن", "لندن - انگلستان"},
        {"لندن، کانادا", "لندن - کانادا"},
        {"دبی", "دبی - امارات متحده عربی"},
        {"مکه", "مکه - عربستان سعودی"},
        {"استانبول", "استانبول - ترکیه"},
        {"مسکو", "مسکو - روسیه"},
        {"Esfahan", "اصفهان - Isfahan, Iran"},
        {"Ghom", "قم - Qom, Iran"},
        {"Ghum", "قم - Qom, Iran"},
        {"Ahwaz", "اهواز - Ahvāz, Khuzestan, Iran"},
        {"Teheran", "تهران - Tehran, Tehran Province, Iran"},
        {"Meshed", "مشهد - Mashhad, Razavi Khorasan Province, Iran"},
        {"Mashad", "مشهد - Mashhad, Razavi Khorasan Province, Iran"},
        {"Kermanshah", "کرمانشاه - Kermanshah, Kermānshāh, Iran"},
        {"Kirmanshah", "کرمانشاه - Kermanshah, Kermānshāh, Iran"},
        {"Rezaiyeh", "ارومیه - Urmia, West Azerbaijan Province, Iran"},
        {"Urmia", "ارومیه - Urmia, West Azerbaijan Province, Iran"},
        {"Sanandaj", "سنندج - Sanandij, Kordestān, Iran"},
        {"Nishapur", "نیشابور - Neyshabur, Razavi Khorasan Province, Iran"},
        // Latin letters as typed without them, either way round.
        {"Tromso", "ترومسا - نروژ"},
        {"Tromsø", "ترومسا - نروژ"},
        {"Malmo", "Malmo, Skåne County, Sweden"},
        {"Malmö", "Malmo, Skåne County, Sweden"},
        {"Lodz", "ووچ - لهستان"},
        {"Łódź", "ووچ - لهستان"},
        {"Plock", "پوتسک - لهستان"},
    };
    LocationSearch search;
    for (const auto& [query, address] : kCases) {
        const std::vector<PlaceRow> rows = list->search(query);
        ASSERT_FALSE(rows.empty()) << query;
        EXPECT_EQ(rows[0].address, address) << query;
        EXPECT_EQ(search.run(query, {}).answer.rows, rows) << query;
    }
}

// Texts that name no place, a known name with a country that is not its own, the middle of a
// name.
TEST_F(ShippedPlaces, QueriesThatFindNothing) {
    for (const char* query : {"qqqzzzxx", "ققققق", "کابل، ایران", "Esfahan, France", "برلین، ژاپن",
                              "Teheran, Germany", "eheran", "لینبر"})
        EXPECT_TRUE(list->search(query).empty()) << query << ": " << list->search(query)[0].address;
}
