// FieldGroup: a group box whose mnemonic puts the focus on the first
// enabled control inside it, in tab order. A plain QGroupBox prefers a
// checked radio button to the controls before it and may pick a disabled
// control.
#pragma once

#include <QGroupBox>

namespace tarn::editor {

class FieldGroup : public QGroupBox {
    Q_OBJECT
  public:
    FieldGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

  protected:
    bool event(QEvent* event) override;
};

}  // namespace tarn::editor
