// OptionButton: a radio button of a group that Tab and Shift+Tab enter at
// its checked button, as Windows and GTK do, so that Space there keeps the
// setting instead of changing it.
#pragma once

#include <QRadioButton>

namespace tarn::editor {

class OptionButton : public QRadioButton {
    Q_OBJECT
  public:
    OptionButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {}

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace tarn::editor
