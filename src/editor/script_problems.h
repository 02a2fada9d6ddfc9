// ScriptProblems: the document's problems as tarn-cli check finds them,
// checked again a moment after each change, so that a burst of edits on a
// big tree costs one check.
#pragma once

#include <QObject>
#include <QTimer>
#include <unordered_set>
#include <vector>

#include "commands/script_check.h"

namespace tarn::editor {

class CScriptDoc;

class ScriptProblems : public QObject {
    Q_OBJECT
  public:
    // How long the tree must stay unchanged before it is checked again.
    static constexpr int kIdleMilliseconds = 250;

    // Checks the document's script at once, then after each change.
    explicit ScriptProblems(CScriptDoc& doc);

    // The problems of the last check. Their commands are valid only while
    // no check waits (Pending).
    const std::vector<Problem>& List() const { return mList; }
    bool Has(const CBaseCmd& command) const { return mCommands.contains(&command); }
    bool Pending() const { return mTimer.isActive(); }
    // Checks at once when a change waits for the idle time.
    void Flush();
    void Recheck();

  signals:
    void Changed();

  private:
    CScriptDoc& mDoc;
    QTimer mTimer;
    std::vector<Problem> mList;
    std::unordered_set<const CBaseCmd*> mCommands;
};

}  // namespace tarn::editor
