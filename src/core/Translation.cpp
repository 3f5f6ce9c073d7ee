// gettext as the C library provides it. The library picks the catalogue from LANGUAGE and
// takes no notice of LANGUAGE while the messages locale is plain "C", which it is on a
// machine without the player's locale installed; so the messages locale is set to C.UTF-8
// there, and LANGUAGE is set to the one language this game decided on, which also lets the
// choice in Options change the language while the game runs.
#include "core/Translation.h"
#include <libintl.h>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern "C" int _nl_msg_cat_cntr;  // bumped to make the library forget the translations it found

namespace {
constexpr const char* kDomain = "vorpexbox";

// Every language the game may ship, with letters that need more of a font than ASCII; a
// language is offered only when it has a catalogue.
const Language kKnown[] = {
    {"de", "Deutsch"},       {"fr", "Fran\u00E7ais"},   {"es", "Espa\u00F1ol"},
    {"it", "Italiano"},      {"pt_BR", "Portugu\u00EAs (Brasil)"}, {"pl", "Polski"},
    {"ru", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439"}, {"uk", "\u0423\u043A\u0440\u0430\u0457\u043D\u0441\u044C\u043A\u0430"},
    // Every text marked, lengthened and accented, for checking the screens; only the build
    // folder has its catalogue, so an installed game never offers it.
    {"x_pseudo", "\u27E6Ps\u00E9\u00FCd\u00F6~~\u27E7"},
};
const char* const kLetters[] = {
    "\u00C4\u00D6\u00DC\u00E4\u00F6\u00FC\u00DF",
    "\u00C0\u00C2\u00C7\u00C9\u00C8\u00CA\u00CB\u00CE\u00CF\u00D4\u00D9\u00DB\u0152\u00E0\u00E2\u00E7\u00E9\u00E8\u00EA\u00EB\u00EE\u00EF\u00F4\u00F9\u00FB\u0153",
    "\u00C1\u00C9\u00CD\u00D1\u00D3\u00DA\u00DC\u00E1\u00E9\u00ED\u00F1\u00F3\u00FA\u00FC\u00BF\u00A1",
    "\u00C0\u00C8\u00C9\u00CC\u00D2\u00D9\u00E0\u00E8\u00E9\u00EC\u00F2\u00F9",
    "\u00C1\u00C2\u00C3\u00C0\u00C7\u00C9\u00CA\u00CD\u00D3\u00D4\u00D5\u00DA\u00E1\u00E2\u00E3\u00E0\u00E7\u00E9\u00EA\u00ED\u00F3\u00F4\u00F5\u00FA",
    "\u0104\u0106\u0118\u0141\u0143\u00D3\u015A\u0179\u017B\u0105\u0107\u0119\u0142\u0144\u00F3\u015B\u017A\u017C",
    "\u0410\u0411\u0412\u0413\u0414\u0415\u0401\u0416\u0417\u0418\u0419\u041A\u041B\u041C\u041D\u041E\u041F\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042A\u042B\u042C\u042D\u042E\u042F"
    "\u0430\u0431\u0432\u0433\u0434\u0435\u0451\u0436\u0437\u0438\u0439\u043A\u043B\u043C\u043D\u043E\u043F\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044A\u044B\u044C\u044D\u044E\u044F",
    "\u0404\u0406\u0407\u0490\u0454\u0456\u0457\u0491\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0417\u0418\u0419\u041A\u041B\u041C\u041D\u041E\u041F\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428\u0429\u042C\u042E\u042F"
    "\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439\u043A\u043B\u043C\u043D\u043E\u043F\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449\u044C\u044E\u044F",
    "\u00C5\u00C7\u00C9\u00CE\u00D1\u00D6\u00DC\u00DD\u017D\u00E5\u00E7\u00E9\u00EE\u00F1\u00F6\u00FC\u00FD\u017E",
};
static_assert(sizeof kKnown / sizeof kKnown[0] == sizeof kLetters / sizeof kLetters[0], "letters for every language");

struct State {
    std::vector<Language> withCatalogue;
    std::vector<Language> offered;
    std::string chosen;
    std::string inForce;
    // LANGUAGE as the player set it, before this game set its own.
    bool languageKept = false;
    std::string language;
};
State& Current() {
    static State state;
    return state;
}

const char* Environment(const char* name) {
    const State& state = Current();
    if (state.languageKept && std::string(name) == "LANGUAGE") return state.language.empty() ? nullptr : state.language.c_str();
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// "de_DE.UTF-8@euro" -> "de_DE"
std::string WithoutCodeset(const std::string& locale) { return locale.substr(0, locale.find_first_of(".@")); }

// The available code for one locale name: as given, then the language alone. "en" stops
// the search with English.
bool Match(const std::string& locale, const std::vector<std::string>& available, std::string& found) {
    const std::string name = WithoutCodeset(locale);
    const std::string language = name.substr(0, name.find('_'));
    if (language == "en") {
        found.clear();
        return true;
    }
    for (const std::string& candidate : {name, language})
        for (const std::string& code : available)
            if (!candidate.empty() && code == candidate) {
                found = code;
                return true;
            }
    return false;
}

void Apply() {
    State& state = Current();
    std::vector<std::string> codes;
    for (const Language& language : state.offered) codes.push_back(language.code);
    std::string wanted = state.chosen;
    if (std::find(codes.begin(), codes.end(), wanted) == codes.end()) wanted = LanguageOfEnvironment(codes);
    state.inForce = wanted;
    if (!wanted.empty()) setenv("LANGUAGE", wanted.c_str(), 1);
    ++_nl_msg_cat_cntr;
}
}  // namespace

std::string LanguageOfEnvironment(const std::vector<std::string>& available) {
    const char* locale = Environment("LC_ALL");
    if (!locale) locale = Environment("LC_MESSAGES");
    if (!locale) locale = Environment("LANG");
    if (locale && (std::string(locale) == "C" || std::string(locale) == "POSIX")) return {};
    std::string found;
    if (const char* list = Environment("LANGUAGE")) {
        const std::string entries = list;
        for (size_t start = 0; start <= entries.size();) {
            const size_t end = std::min(entries.find(':', start), entries.size());
            if (Match(entries.substr(start, end - start), available, found)) return found;
            start = end + 1;
        }
    }
    if (locale && Match(locale, available, found)) return found;
    return {};
}

void StartTranslation(const std::string& folder) {
    State& state = Current();
    if (!state.languageKept) {
        const char* language = Environment("LANGUAGE");
        state.language = language ? language : "";
        state.languageKept = true;
    }
    state.withCatalogue.clear();
    std::error_code error;
    for (const Language& language : kKnown)
        if (std::filesystem::is_regular_file(
                std::filesystem::path(folder) / language.code / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), error))
            state.withCatalogue.push_back(language);
    state.offered = state.withCatalogue;
    // Only the messages: numbers in the data files are read with the C locale's full stop.
    const char* messages = std::setlocale(LC_MESSAGES, "");
    if (!messages || std::string(messages) == "C" || std::string(messages) == "POSIX")
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    bindtextdomain(kDomain, folder.c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
    Apply();
}

void OfferLanguages(const std::function<bool(const std::string& letters)>& canDraw) {
    State& state = Current();
    state.offered.clear();
    for (const Language& language : state.withCatalogue) {
        const size_t known = static_cast<size_t>(
            std::find_if(std::begin(kKnown), std::end(kKnown), [&](const Language& l) { return l.code == language.code; }) -
            std::begin(kKnown));
        if (canDraw(language.ownName + kLetters[known])) state.offered.push_back(language);
    }
    Apply();
}

const std::vector<Language>& OfferedLanguages() { return Current().offered; }

void ChooseLanguage(const std::string& code) {
    Current().chosen = code;
    Apply();
}

const std::string& ChosenLanguage() { return Current().chosen; }
const std::string& LanguageInForce() { return Current().inForce; }

const char* Tr(const char* english) {
    if (Current().inForce.empty() || !*english) return english;
    return dgettext(kDomain, english);
}

std::string Tr(const std::string& english) { return Tr(english.c_str()); }

std::string TrFormat(const char* english, const std::vector<std::string>& values) {
    const std::string pattern = Tr(english);
    std::string out;
    size_t next = 0;
    for (size_t at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != '%' || at + 1 >= pattern.size()) {
            out += pattern[at];
            continue;
        }
        if (pattern[at + 1] == '%') {
            out += '%';
            ++at;
            continue;
        }
        // "%s" or "%<n>$s"
        size_t end = at + 1, which = next;
        if (pattern[end] >= '1' && pattern[end] <= '9') {
            size_t number = 0;
            while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9') number = number * 10 + (pattern[end++] - '0');
            if (end >= pattern.size() || pattern[end] != '$') {
                out += pattern[at];
                continue;
            }
            ++end;
            which = number - 1;
        } else {
            ++next;
        }
        if (end < pattern.size() && pattern[end] == 's' && which < values.size()) {
            out += values[which];
            at = end;
        } else {
            out += pattern[at];
        }
    }
    return out;
}
