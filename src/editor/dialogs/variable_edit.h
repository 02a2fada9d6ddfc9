// The edits in which a right click inserts a variable reference: releasing
// the right mouse button inside the edit, or the Menu key or Shift+F10 in
// it, opens the Insert Variable dialog, and on OK "[name]" replaces the
// selection (or goes in at the caret). There is no context menu.
#pragma once

#include "editor/dialogs/byte_edits.h"

namespace tarn {
class CVariableStore;
}

namespace tarn::editor {

class CVariableEdit : public ByteLineEdit {
    Q_OBJECT
  public:
    // `variables` gives the names offered; it must outlive the edit.
    CVariableEdit(const CVariableStore& variables, QWidget* parent);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void InsertPicked();

    const CVariableStore& mVariables;
};

// The multi-line form.
class VariableTextEdit : public ByteTextEdit {
    Q_OBJECT
  public:
    VariableTextEdit(const CVariableStore& variables, QWidget* parent);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void InsertPicked();

    const CVariableStore& mVariables;
};

}  // namespace tarn::editor
