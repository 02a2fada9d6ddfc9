// What tarn-cli writes on stderr, line by line. Under systemd's journal
// (JOURNAL_STREAM names stderr) each line starts with its priority as
// sd-daemon(3) prefixes it: "<3>" errors, "<4>" warnings, "<6>" the rest.
#pragma once

#include <cstdio>
#include <string_view>

#include "model/message_sink.h"

namespace tarn::cli {

enum class Priority { Error = 3, Warning = 4, Info = 6 };

// A message's priority by its icon: Error, Warning, or Info for the rest.
Priority PriorityOf(MessageIcon icon);

class LineWriter {
  public:
    LineWriter(std::FILE* out, bool prefixed) : mOut(out), mPrefixed(prefixed) {}

    // A line's priority is that of the text that starts it.
    void Write(std::string_view text, Priority priority);

  private:
    std::FILE* mOut;
    bool mPrefixed;
    bool mAtLineStart = true;
};

// The program's stderr, prefixed when the journal reads it.
LineWriter& Stderr();

}  // namespace tarn::cli
