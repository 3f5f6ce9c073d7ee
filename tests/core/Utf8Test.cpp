// Reading UTF-8 character by character: every sequence length, and the malformed bytes a
// damaged file or a hostile name can hold, which must neither stop the reader nor swallow
// the characters after them.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "core/Utf8.h"

namespace {
std::vector<char32_t> Characters(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t at = 0; at < text.size();) out.push_back(NextCharacter(text, at));
    return out;
}
constexpr char32_t kBad = kReplacementCharacter;
}  // namespace

TEST(Utf8, ReadsEveryLengthAndReplacesMalformedBytesOneByOne) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> characters;
    };
    const Case cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", {U'a', 0xE9, 0x20AC, 0x1F600}},
        {"\xE9t\xE9", {kBad, U't', kBad}},                   // Latin-1, not UTF-8
        {"\xC3", {kBad}},                                   // cut short at the end
        {"\xE2\x82z", {kBad, kBad, U'z'}},                   // cut short before a letter
        {"\xC0\xAF", {kBad, kBad}},                         // overlong '/'
        {"\xED\xA0\x80", {kBad, kBad, kBad}},               // a surrogate
        {"\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},     // past U+10FFFF
        {"\x80\xBF", {kBad, kBad}},                         // continuation bytes alone
    };
    for (const Case& c : cases) EXPECT_EQ(Characters(c.bytes), c.characters) << c.bytes;
}

TEST(Utf8, EncodesBackToTheBytesItRead) {
    for (char32_t code : {char32_t(U'A'), char32_t(0xE9), char32_t(0x416), char32_t(0x20AC), char32_t(0x1F600)}) {
        std::string text;
        AppendCharacter(text, code);
        size_t at = 0;
        EXPECT_EQ(NextCharacter(text, at), code);
        EXPECT_EQ(at, text.size());
    }
}

TEST(Utf8, CutsOnlyBetweenCharacters) {
    const std::string name = "Zo\xC3\xAB \xD0\x96\xF0\x9F\x98\x80";  // "Zoë Ж😀"
    EXPECT_EQ(CountCharacters(name), 6u);
    EXPECT_EQ(FirstCharacters(name, 3), "Zo\xC3\xAB");
    EXPECT_EQ(FirstCharacters(name, 5), "Zo\xC3\xAB \xD0\x96");
    EXPECT_EQ(FirstCharacters(name, 40), name);
    std::string shrinking = name;
    RemoveLastCharacter(shrinking);
    EXPECT_EQ(shrinking, "Zo\xC3\xAB \xD0\x96");
    RemoveLastCharacter(shrinking);
    RemoveLastCharacter(shrinking);
    EXPECT_EQ(shrinking, "Zo\xC3\xAB");
    RemoveLastCharacter(shrinking);
    EXPECT_EQ(shrinking, "Zo");
    std::string empty;
    RemoveLastCharacter(empty);
    EXPECT_EQ(empty, "");
}
