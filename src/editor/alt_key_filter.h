// An Alt+key that no mnemonic or shortcut took is a keystroke the user
// meant as a command: it must not type its letter into an edit nor pick an
// entry of a list by it.
#pragma once

#include <QObject>

namespace tarn::editor {

class AltKeyFilter : public QObject {
    Q_OBJECT
  public:
    // Filters every widget of the application from now on; once.
    static void Install();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    using QObject::QObject;
};

}  // namespace tarn::editor
