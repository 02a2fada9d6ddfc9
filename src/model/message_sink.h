// How the model and the runtime show a message box without a toolkit.
#pragma once

#include <string_view>

namespace tarn {

enum class MessageIcon { None, Information, Warning, Stop, Question };

class MessageSink {
  public:
    virtual ~MessageSink() = default;
    // A message box with an OK button.
    virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
};

}  // namespace tarn
