#include "editor/command_search.h"

#include "editor/text_codec.h"
#include "model/base_cmd.h"
#include "model/tree_walk.h"

namespace tarn::editor {

namespace {

bool IsWordCharacter(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// The same as IsWordCharacter for an ASCII character.
bool IsAsciiWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAscii(const std::string& bytes) {
    for (char c : bytes) {
        if ((static_cast<unsigned char>(c) & 0x80) != 0) return false;
    }
    return true;
}

// Stops at the first text that matches, nested records included.
class TextFinder : public PropertyVisitor {
  public:
    explicit TextFinder(const TextMatcher& matcher) : mMatcher(matcher) {}
    bool Found() const { return mFound; }

    void Word(const char*, int32_t&) override {}
    void Text(const char*, std::string& value) override {
        if (!mFound && !value.empty()) mFound = mMatcher.Matches(value);
    }
    void Record(const char*, PropertyRecord& value) override {
        if (!mFound) value.VisitProperties(*this);
    }

  private:
    const TextMatcher& mMatcher;
    bool mFound = false;
};

}  // namespace

TextMatcher::TextMatcher(QString query, SearchOptions options)
    : mQuery(std::move(query)), mOptions(options) {
    const std::string bytes = mQuery.toStdString();
    mQueryIsAscii = IsAscii(bytes);
    if (!mQueryIsAscii) return;
    mAsciiQuery = bytes;
    if (!mOptions.matchCase) {
        for (char& c : mAsciiQuery) c = AsciiLower(c);
    }
}

bool TextMatcher::Matches(const QString& text) const {
    if (mQuery.isEmpty()) return false;
    const Qt::CaseSensitivity sensitivity =
        mOptions.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype at = text.indexOf(mQuery, 0, sensitivity); at >= 0;
         at = text.indexOf(mQuery, at + 1, sensitivity)) {
        if (!mOptions.wholeWord) return true;
        const qsizetype end = at + mQuery.size();
        const bool startsWord = at == 0 || !IsWordCharacter(text[at - 1]);
        const bool endsWord = end == text.size() || !IsWordCharacter(text[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool TextMatcher::Matches(const std::string& bytes) const {
    // Outside ASCII, case folding and the decoding decide: a character
    // such as the Kelvin sign folds to an ASCII letter.
    if (mQueryIsAscii && IsAscii(bytes)) return MatchesAscii(bytes);
    return Matches(ToDisplay(bytes));
}

bool TextMatcher::MatchesAscii(const std::string& text) const {
    const size_t size = mAsciiQuery.size();
    if (size == 0 || text.size() < size) return false;
    for (size_t at = 0; at + size <= text.size(); ++at) {
        size_t i = 0;
        if (mOptions.matchCase) {
            while (i < size && text[at + i] == mAsciiQuery[i]) ++i;
        } else {
            while (i < size && AsciiLower(text[at + i]) == mAsciiQuery[i]) ++i;
        }
        if (i < size) continue;
        if (!mOptions.wholeWord) return true;
        const size_t end = at + size;
        const bool startsWord = at == 0 || !IsAsciiWordCharacter(text[at - 1]);
        const bool endsWord = end == text.size() || !IsAsciiWordCharacter(text[end]);
        if (startsWord && endsWord) return true;
    }
    return false;
}

bool TextMatcher::Matches(CBaseCmd& command) const {
    if (Matches(command.GetLabel())) return true;
    TextFinder finder(*this);
    command.VisitProperties(finder);
    return finder.Found();
}

SearchHit SearchTree(CBaseCmd& root, const CBaseCmd* from, const TextMatcher& matcher,
                     bool forward) {
    // Forward: the first match after `from`, else the first of all.
    // Backward: the last match before `from`, else the last of all.
    SearchHit first;
    SearchHit beforeFrom;
    SearchHit afterFrom;
    SearchHit last;
    bool passedFrom = from == nullptr && forward;
    int count = 0;
    ForEachInTree(root, [&](CBaseCmd& command, size_t) {
        const bool isFrom = &command == from;
        if (matcher.Matches(command)) {
            ++count;
            const SearchHit hit{&command, count, 0, false};
            if (first.command == nullptr) first = hit;
            if (!passedFrom && !isFrom) beforeFrom = hit;
            if (passedFrom && afterFrom.command == nullptr) afterFrom = hit;
            last = hit;
        }
        if (isFrom) passedFrom = true;
    });
    SearchHit hit = forward ? afterFrom : beforeFrom;
    if (hit.command == nullptr) {
        hit = forward ? first : last;
        // Starting from nowhere, the first (or last) match is no wrap.
        hit.wrapped = from != nullptr && hit.command != nullptr;
    }
    hit.count = count;
    return hit;
}

}  // namespace tarn::editor
