// A strict reader: overlong forms, surrogates and values past U+10FFFF are malformed, so a
// decoded character always encodes back to the bytes it came from.
#include "core/Utf8.h"

namespace {
// Decodes and encodes UTF-8 one character at a time. NextCharacter reads at a byte index, which
// must lie inside the text, and moves it on by at least one byte. Counting, cutting and removing
// all step through it, so they agree on where characters start, even in malformed text.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

char32_t NextCharacter(const std::string& text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int length = 0;
    char32_t code = 0, least = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    // The high bits of the lead byte give the length, the low bits the first part of the code;
    // least is the smallest code that needs that length.
    if ((lead & 0xE0) == 0xC0) length = 2, code = lead & 0x1F, least = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, code = lead & 0x0F, least = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, code = lead & 0x07, least = 0x10000;
    // A stray continuation byte fits no pattern and leaves length at 0; the second test catches a
    // sequence cut off by the end of the text.
    if (length == 0 || text.size() - at < static_cast<size_t>(length)) {
        ++at;
        return kReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            // Skips the lead byte alone, so the byte that broke the sequence is read afresh: C3 41
            // gives a replacement character, then "A".
            ++at;
            return kReplacementCharacter;
        }
        code = code << 6 | (byte & 0x3F);
    }
    // C0 80 would decode to 0, below its least of 0x80, and is refused as overlong.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return kReplacementCharacter;
    }
    at += length;
    return code;
}

void AppendCharacter(std::string& text, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacementCharacter;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and its low six bits are 0x29.
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

size_t CountCharacters(const std::string& text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) NextCharacter(text, at);
    return count;
}

std::string FirstCharacters(const std::string& text, size_t count) {
    size_t at = 0;
    for (size_t taken = 0; taken < count && at < text.size(); ++taken) NextCharacter(text, at);
    return text.substr(0, at);
}

void RemoveLastCharacter(std::string& text) {
    size_t last = 0;
    for (size_t at = 0; at < text.size();) {
        last = at;
        NextCharacter(text, at);
    }
    // Erases from the start of the final character, so all its bytes go together; on empty text
    // last is 0 and nothing happens.
    text.erase(last);
}
