/*
 * Finds the commands whose label or stored texts contain a query, and steps through them in
 * display order. TextMatcher judges a single text, comparing bytes directly when query and text
 * are both ASCII and going through QString otherwise. MatchList walks the tree once, keeping the
 * matches in order along with a map from command to position. Next then follows the tree's links
 * from a given command until it meets one in that map. The list holds plain pointers, so it must
 * not outlive a change to the tree.
 */
#include "editor/command_search.h"

#include <array>

#include "editor/edit_steps.h"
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

constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// AsciiLower of every byte, looked up without a branch.
constexpr std::array<char, 256> kLower = [] {
    std::array<char, 256> lower{};
    for (size_t i = 0; i < lower.size(); ++i) {
        lower[i] = AsciiLower(static_cast<char>(static_cast<unsigned char>(i)));
    }
    return lower;
}();

// The command after `command` in display order: its first child, else the
// next sibling of it or of the nearest container above that has one.
const CBaseCmd* NextInDisplayOrder(const CBaseCmd& command) {
    // A command without children or a next sibling climbs until some container has a next sibling;
    // running out of parents means the end of the tree.
    if (command.mChild != nullptr) return command.mChild;
    for (const CBaseCmd* node = &command; node != nullptr; node = ParentOf(*node)) {
        if (node->mNext != nullptr) return node->mNext;
    }
    return nullptr;
}

// The command before `command`: the last one below its previous sibling,
// else its container.
const CBaseCmd* PreviousInDisplayOrder(const CBaseCmd& command) {
    // mParent is read here only for a first sibling; NextInDisplayOrder, which can stand on any
    // sibling, asks ParentOf instead.
    if (command.mPrev == nullptr) return command.mParent;
    // Goes to the last child again and again: if the previous sibling holds X and Y, and Y holds
    // Z, the result is Z.
    const CBaseCmd* node = command.mPrev;
    while (node->mChild != nullptr) {
        node = node->mChild;
        while (node->mNext != nullptr) node = node->mNext;
    }
    return node;
}

bool IsAscii(const std::string& bytes) {
    // No early exit: the compiler makes it a few wide ORs.
    unsigned char all = 0;
    // A byte outside ASCII has its top bit set, and the OR keeps that bit. An empty string counts
    // as ASCII.
    for (char c : bytes) all |= static_cast<unsigned char>(c);
    return (all & 0x80) == 0;
}

// Stops at the first text that matches, nested records included.
class TextFinder : public PropertyVisitor {
  public:
    explicit TextFinder(const TextMatcher& matcher) : mMatcher(matcher) {}
    bool Found() const { return mFound; }

    // Numbers are not searched, so options such as a command's codes and flags cannot match.
    void Word(const char*, int32_t&) override {}
    void Text(const char*, std::string& value) override {
        // The visit itself cannot be broken off, so after a hit the remaining texts are passed
        // over here.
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
    // Read from mQuery, as query has been moved from by now.
    const std::string bytes = mQuery.toStdString();
    mQueryIsAscii = IsAscii(bytes);
    if (!mQueryIsAscii) return;
    mAsciiQuery = bytes;
    if (!mOptions.matchCase) {
        // Lowered once here, so MatchesAscii has to fold only the text's side of each comparison.
        for (char& c : mAsciiQuery) c = AsciiLower(c);
    }
}

bool TextMatcher::Matches(const QString& text) const {
    // Needed because indexOf finds an empty string in every text.
    if (mQuery.isEmpty()) return false;
    const Qt::CaseSensitivity sensitivity =
        mOptions.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A hit inside a longer word does not end the search: for the whole word "cat" in "concat
    // cat", the hit at 3 fails because an "n" precedes it, and the one at 7 passes.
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
    // With a size of zero the loop below would compare nothing and report a match; this keeps an
    // empty query unmatched, as in the QString overload.
    if (size == 0 || text.size() < size) return false;
    for (size_t at = 0; at + size <= text.size(); ++at) {
        size_t i = 0;
        if (mOptions.matchCase) {
            while (i < size && text[at + i] == mAsciiQuery[i]) ++i;
        } else {
            while (i < size && kLower[static_cast<unsigned char>(text[at + i])] == mAsciiQuery[i]) {
                ++i;
            }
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
    // The label goes first because it holds words that no property stores, such as "Write to
    // file".
    if (Matches(command.GetLabel())) return true;
    TextFinder finder(*this);
    command.VisitProperties(finder);
    return finder.Found();
}

MatchList::MatchList(CBaseCmd& root, QString query, SearchOptions options)
    : mQuery(std::move(query)), mOptions(options) {
    const TextMatcher matcher(mQuery, mOptions);
    ForEachInTree(root, [&](CBaseCmd& command, size_t) {
        if (!matcher.Matches(command)) return;
        // Must come before the push_back: the size is then the position the command is about to
        // take, 0 for the first match.
        mIndex.emplace(&command, mMatches.size());
        mMatches.push_back(&command);
    });
}

// Compares the query and options only; a changed tree does not show here.
bool MatchList::IsFor(const QString& query, SearchOptions options) const {
    return query == mQuery && options.matchCase == mOptions.matchCase &&
           options.wholeWord == mOptions.wholeWord;
}

SearchHit MatchList::HitAt(size_t index, bool wrapped) const {
    // The position is counted from 1 for display: index 0 of three matches gives 1 and 3.
    return {mMatches[index], static_cast<int>(index) + 1, static_cast<int>(mMatches.size()),
            wrapped};
}

// `from` need not be a match itself, but it must belong to the searched tree. The walk starts
// beside it, so a sole match is found again from itself only as a wrap.
SearchHit MatchList::Next(const CBaseCmd* from, bool forward) const {
    if (mMatches.empty()) return {};
    // Starting from nowhere, the first (or last) match is no wrap.
    const size_t end = forward ? 0 : mMatches.size() - 1;
    if (from == nullptr) return HitAt(end, false);
    const auto step = forward ? NextInDisplayOrder : PreviousInDisplayOrder;
    for (const CBaseCmd* command = step(*from); command != nullptr; command = step(*command)) {
        const auto found = mIndex.find(command);
        if (found != mIndex.end()) return HitAt(found->second, false);
    }
    // The walk ran off the tree, so the search resumes at the opposite end: the first match going
    // forward, the last going back.
    return HitAt(end, true);
}

}  // namespace tarn::editor
