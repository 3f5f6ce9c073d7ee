// The player's language: chosen from the environment by gettext's rules, looked up in the
// catalogues the build made, switched while the game runs, and English wherever there is
// no catalogue for what the environment asks.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "core/Translation.h"
#include "core/Utf8.h"

namespace {
void SetEnvironment(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// The build's catalogues, beside the tests' folder in the build tree.
std::string BuiltCatalogues() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "locale").string();
}
}  // namespace

TEST(Translation, TheEnvironmentChoosesByGettextsRules) {
    struct Case {
        const char *language, *all, *messages, *lang;
        std::string expected;
    };
    const Case cases[] = {
        {"de", nullptr, nullptr, nullptr, "de"},                     // nothing else set
        {"de", nullptr, nullptr, "C.UTF-8", "de"},
        {"de", nullptr, nullptr, "C", ""},                           // "C" means English
        {"ja:pt:fr", nullptr, nullptr, "en_GB.UTF-8", "fr"},         // the first available
        {"pt:pt_BR", nullptr, nullptr, nullptr, "pt_BR"},
        {"en:de", nullptr, nullptr, nullptr, ""},                    // English before German
        {nullptr, nullptr, nullptr, "de_AT.UTF-8@euro", "de"},       // country and codeset dropped
        {nullptr, "fr_CA.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", "fr"},  // LC_ALL first
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", ""},              // no catalogue: English
        {"", nullptr, nullptr, "POSIX", ""},
    };
    for (const Case& c : cases) {
        SetEnvironment("LANGUAGE", c.language);
        SetEnvironment("LC_ALL", c.all);
        SetEnvironment("LC_MESSAGES", c.messages);
        SetEnvironment("LANG", c.lang);
        EXPECT_EQ(LanguageOfEnvironment({"de", "fr", "pt_BR"}), c.expected)
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
            << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

// Whether the machine has the German locale installed or not, LANGUAGE=de gives German;
// Options switches at once, back to the environment's too; a language nobody can draw is
// not offered and not taken from the environment.
TEST(Translation, CataloguesTranslateAndTheChoiceAppliesAtOnce) {
    ASSERT_TRUE(std::filesystem::is_directory(BuiltCatalogues())) << BuiltCatalogues();
    SetEnvironment("LC_ALL", nullptr);
    SetEnvironment("LC_MESSAGES", nullptr);
    SetEnvironment("LANG", "C.UTF-8");
    SetEnvironment("LANGUAGE", "de");
    EXPECT_STREQ(Tr("Language"), "Language") << "English before the catalogues are found";
    StartTranslation(BuiltCatalogues());
    EXPECT_EQ(LanguageInForce(), "de");
    EXPECT_STREQ(Tr("Language"), "Sprache");
    EXPECT_EQ(Tr(std::string("no such text")), "no such text");
    ChooseLanguage("fr");
    EXPECT_EQ(Tr(std::string("System")), "Syst\u00E8me");
    ChooseLanguage("");
    EXPECT_STREQ(Tr("Language"), "Sprache");
    ChooseLanguage("xx");  // not on offer: the environment's
    EXPECT_STREQ(Tr("Language"), "Sprache");

    OfferLanguages([](const std::string& letters) { return letters.find("\u00DF") == std::string::npos; });
    for (const Language& language : OfferedLanguages()) EXPECT_NE(language.code, "de");
    EXPECT_EQ(LanguageInForce(), "");
    EXPECT_STREQ(Tr("Language"), "Language");
}

TEST(Translation, AFolderWithoutCataloguesPlaysInEnglish) {
    SetEnvironment("LANGUAGE", "de");
    StartTranslation("/nonexistent");
    EXPECT_TRUE(OfferedLanguages().empty());
    EXPECT_EQ(LanguageInForce(), "");
    EXPECT_STREQ(Tr("Language"), "Language");
}

// Values fill a text's "%s" in order, or where a translation's "%2$s" puts them; what the
// values hold is never read as a pattern.
TEST(Translation, FormattedTextsTakeTheirValuesInOrderOrByNumber) {
    struct Case {
        const char* pattern;
        std::vector<std::string> values;
        std::string expected;
    };
    const Case cases[] = {
        {"no game data in %s", {"/tmp/x"}, "no game data in /tmp/x"},
        {"%2$s before %1$s", {"one", "two"}, "two before one"},
        {"%s and %s", {"%s", "b"}, "%s and b"},
        {"100%% of %s", {"it"}, "100% of it"},
        {"%s %s", {"only"}, "only %s"},
        {"ends with %", {}, "ends with %"},
        {"%d stays", {"x"}, "%d stays"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrFormat(c.pattern, c.values), c.expected) << c.pattern;
}

// The pseudo-language the screen checks use: every text marked at both ends, at least 40 %
// longer, its capitals accented, and its values still filled in.
TEST(Translation, ThePseudoLanguageMarksLengthensAndKeepsFormats) {
    SetEnvironment("LANGUAGE", nullptr);
    SetEnvironment("LANG", "C.UTF-8");
    StartTranslation(BuiltCatalogues());
    ChooseLanguage("x_pseudo");
    ASSERT_EQ(LanguageInForce(), "x_pseudo");
    const std::string english = "High Scores", shown = Tr(english);
    EXPECT_EQ(shown.rfind("\u27E6", 0), 0u) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u27E7") << shown;
    EXPECT_NE(shown.find("H\u00EEgh S\u00E7\u00F6r\u00E9s"), std::string::npos) << shown;
    EXPECT_GE(CountCharacters(shown), english.size() * 14 / 10);
    EXPECT_NE(TrFormat("no game data in %s", {"/the/Folder"}).find("/the/Folder"), std::string::npos);
    StartTranslation("");
}
