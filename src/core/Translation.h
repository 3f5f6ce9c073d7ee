// The player's language. Every text a player reads goes through Tr(), which looks it up in
// the GNU gettext catalogue of the language in force (domain "vorpexbox"); English, as
// written in the code, is the text looked up, and what Tr gives back when there is no
// catalogue or no entry. The language is the environment's (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), unless the player chose one in Options.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct Language {
    std::string code;     // the catalogue's name: "de", "pt_BR"
    std::string ownName;  // the language's name in itself: "Deutsch"
};

// Finds the catalogues under `folder` (<folder>/<code>/LC_MESSAGES/vorpexbox.mo) and puts
// the environment's language in force. Before this, Tr gives the English.
void StartTranslation(const std::string& folder);
// Keeps on offer the languages with a catalogue whose letters `canDraw` accepts: one whose
// script no font on the machine holds is neither offered nor taken from the environment.
void OfferLanguages(const std::function<bool(const std::string& letters)>& canDraw);
const std::vector<Language>& OfferedLanguages();

// "" follows the environment; any other code must be on offer, else the environment's is
// used. Applies at once: the next Tr gives the new language.
void ChooseLanguage(const std::string& code);
const std::string& ChosenLanguage();
// The language in force: a code on offer, or "" for English.
const std::string& LanguageInForce();

// Which of the available codes the environment asks for, by gettext's rules: LANGUAGE's
// list in order (each entry as given, then without its country), else the first of LC_ALL,
// LC_MESSAGES and LANG that is set. "C" or "POSIX" there means English whatever LANGUAGE
// says. "" when it asks for English or for nothing available.
std::string LanguageOfEnvironment(const std::vector<std::string>& available);

// Marks a text for the catalogue where it is written, when it is looked up with Tr only
// where it is drawn (tables, data kept in English).
#define N_(english) english

// The text in the language in force.
const char* Tr(const char* english);
std::string Tr(const std::string& english);
// The text in the language in force with its "%s" filled in from `values` in order; a
// translation that puts them in another order says which with "%2$s". "%%" is a percent sign.
// A "%s" with no value left stays as it is.
std::string TrFormat(const char* english, const std::vector<std::string>& values);
