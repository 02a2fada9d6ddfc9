// Finding commands by a text in their labels and text properties, as the
// tree shows them.
#pragma once

#include <QString>
#include <string>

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

// The next match after `from` in display order (the previous one unless
// `forward`), going round past the end; `from` itself when it is the only
// match. A null `from` starts before the first command (after the last).
// One pass over the tree.
SearchHit SearchTree(CBaseCmd& root, const CBaseCmd* from, const TextMatcher& matcher,
                     bool forward);

}  // namespace tarn::editor
