// A MessageSink that keeps what it was asked to show.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/message_sink.h"

namespace tarn::model_test {

// Appends each message and its icon to a public list in the order of the calls, so that a test can
// compare the list with what it expects.
class RecordingSink : public MessageSink {
  public:
    struct Shown {
        std::string text;
        MessageIcon icon;
        bool operator==(const Shown&) const = default;
    };

    void ShowMessage(std::string_view text, MessageIcon icon) override {
        // Copies the text, since what a string_view points to need not outlive the call.
        shown.push_back({std::string(text), icon});
    }

    std::vector<Shown> shown;
};

inline void PrintTo(const RecordingSink::Shown& s, std::ostream* os) {
    *os << '"' << s.text << "\" (icon " << static_cast<int>(s.icon) << ')';
}

}  // namespace tarn::model_test
