/*
 * Edits and script replacements restart one single-shot timer; its timeout rebuilds the problem
 * list and the command set from the whole tree, while Flush runs a waiting check at once.
 */
#include "editor/script_problems.h"

#include "editor/script_doc.h"

namespace tarn::editor {

ScriptProblems::ScriptProblems(CScriptDoc& doc) : mDoc(doc) {
    mTimer.setSingleShot(true);
    mTimer.setInterval(kIdleMilliseconds);
    connect(&mTimer, &QTimer::timeout, this, &ScriptProblems::Recheck);
    const auto later = [this] { mTimer.start(); };
    connect(&mDoc.UndoStack(), &QUndoStack::indexChanged, this, later);
    connect(&mDoc, &CScriptDoc::ScriptReplaced, this, later);
    Recheck();
}

void ScriptProblems::Flush() {
    if (Pending()) Recheck();
}

void ScriptProblems::Recheck() {
    // Stopped first, so that Pending is already false for whoever hears Changed.
    mTimer.stop();
    mList = CheckScript(mDoc.Script().Root());
    mCommands.clear();
    for (const Problem& problem : mList) mCommands.insert(problem.command);
    emit Changed();
}

}  // namespace tarn::editor
