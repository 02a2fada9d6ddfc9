// Readable test case names made from a case's own texts, for the name
// generators of parameterised suites: letters and digits stay, a blank is
// an underscore and every other byte is spelled out, so that "*.txt" names
// the case star_dot_txt.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarn::test {

inline std::string CaseName(std::string_view text) {
    struct Spelling {
        char byte;
        const char* word;
    };
    static constexpr Spelling kSpellings[] = {
        {'\t', "tab"},       {'\r', "cr"},   {'\n', "lf"},    {'\0', "nul"},    {'*', "star"},
        {'?', "qmark"},      {'.', "dot"},   {',', "comma"},  {':', "colon"},   {';', "semi"},
        {'[', "open"},       {']', "close"}, {'(', "lparen"}, {')', "rparen"},  {'/', "slash"},
        {'\\', "bslash"},    {'"', "quote"}, {'\'', "apos"},  {'-', "minus"},   {'+', "plus"},
        {'=', "eq"},         {'<', "lt"},    {'>', "gt"},     {'%', "percent"}, {'$', "dollar"},
        {'_', "underscore"}, {'&', "amp"},   {'#', "hash"},   {'!', "bang"},    {'`', "tick"},
        {'~', "tilde"},      {'|', "bar"},   {'@', "at"},     {'^', "caret"},   {'{', "lbrace"},
        {'}', "rbrace"},
    };
    if (text.empty()) return "empty";
    std::string name;
    bool afterWord = false;  // a spelled byte, so that a letter needs a separator
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            if (afterWord) name += '_';
            name += c;
            afterWord = false;
            continue;
        }
        if (c == ' ') {
            name += '_';
            afterWord = false;
            continue;
        }
        if (!name.empty() && name.back() != '_') name += '_';
        const char* word = nullptr;
        for (const Spelling& s : kSpellings) {
            if (s.byte == c) word = s.word;
        }
        if (word != nullptr) {
            name += word;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned char>(c));
            name += hex;
        }
        afterWord = true;
    }
    return name;
}

}  // namespace tarn::test
