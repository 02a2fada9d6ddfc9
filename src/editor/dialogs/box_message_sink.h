// A MessageSink for the core's checks (CheckName and the like): shows each
// message through MessageBoxes, so that tests see its exact text.
#pragma once

#include "editor/message_boxes.h"
#include "editor/text_codec.h"
#include "model/message_sink.h"

namespace tarn::editor {

class BoxMessageSink : public MessageSink {
  public:
    explicit BoxMessageSink(QWidget* parent) : mParent(parent) {}
    void ShowMessage(std::string_view text, MessageIcon icon) override {
        MessageBoxes::Show(mParent, icon, ToDisplay(std::string(text)));
    }

  private:
    QWidget* mParent;
};

}  // namespace tarn::editor
