// ProblemsDock: View, Problems. Lists the script's problems (index, label,
// problem); a double click selects the command in the tree.
#pragma once

#include <QDockWidget>

class QLabel;
class QStackedWidget;
class QTreeView;

namespace tarn::editor {

class CScriptView;
class ScriptProblems;

class ProblemsDock : public QDockWidget {
    Q_OBJECT
  public:
    ProblemsDock(ScriptProblems& problems, CScriptView& view, QWidget* parent);

    QTreeView* List() const { return mList; }
    // "No problems found" in place of an empty list.
    QLabel* NoneLabel() const { return mNone; }
    // Selects the command of the listed problem `row` in the tree.
    void SelectCommandOf(int row);

  private:
    void ShowListOrNone();

    ScriptProblems& mProblems;
    CScriptView& mView;
    QStackedWidget* mPages;
    QTreeView* mList;
    QLabel* mNone;
};

}  // namespace tarn::editor
