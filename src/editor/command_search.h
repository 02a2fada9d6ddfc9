// Finding commands by a text in their labels and text properties, as the
// tree shows them.
#pragma once

#include <QString>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarn {
class CBaseCmd;
}

namespace tarn::editor {

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
};

// Whether a text holds the query under the options. An empty query
// matches nothing.
class TextMatcher {
  public:
    TextMatcher(QString query, SearchOptions options);
    bool Matches(const QString& text) const;
    // The same for stored bytes as the tree shows them (ToDisplay); an
    // ASCII query in an ASCII text is matched without decoding it.
    bool Matches(const std::string& bytes) const;
    // The label or any text property of `command`, decoded for display.
    bool Matches(CBaseCmd& command) const;

  private:
    bool MatchesAscii(const std::string& text) const;

    QString mQuery;
    SearchOptions mOptions;
    bool mQueryIsAscii;
    std::string mAsciiQuery;  // lower case unless the case must match
};

struct SearchHit {
    CBaseCmd* command = nullptr;  // null: nothing matches
    int rank = 0;                 // its place among the matches, from 1
    int count = 0;                // how many commands match
    bool wrapped = false;         // found only past the end (or the start)
};

// The commands that hold one query, found in one pass over the tree and
// kept while the tree stays as it is, so that Find Next after Find Next
// walks only from the selection to the next match.
class MatchList {
  public:
    MatchList(CBaseCmd& root, QString query, SearchOptions options);
    bool IsFor(const QString& query, SearchOptions options) const;

    // The next match after `from` in display order (the previous one unless
    // `forward`), going round past the end; `from` itself when it is the
    // only match. A null `from` starts before the first command (after the
    // last).
    SearchHit Next(const CBaseCmd* from, bool forward) const;

  private:
    SearchHit HitAt(size_t index, bool wrapped) const;

    QString mQuery;
    SearchOptions mOptions;
    std::vector<CBaseCmd*> mMatches;                     // in display order
    std::unordered_map<const CBaseCmd*, size_t> mIndex;  // into mMatches
};

}  // namespace tarn::editor
