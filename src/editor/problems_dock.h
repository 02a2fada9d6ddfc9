// ProblemsDock: View, Problems. Lists the script's problems (index, label,
// problem); a double click selects the command in the tree.
#pragma once

#include <QDockWidget>

class QTreeView;

namespace tarn::editor {

class CScriptView;
class ScriptProblems;

class ProblemsDock : public QDockWidget {
    Q_OBJECT
  public:
    ProblemsDock(ScriptProblems& problems, CScriptView& view, QWidget* parent);

    QTreeView* List() const { return mList; }
    // Selects the command of the listed problem `row` in the tree.
    void SelectCommandOf(int row);

  private:
    ScriptProblems& mProblems;
    CScriptView& mView;
    QTreeView* mList;
};

}  // namespace tarn::editor
