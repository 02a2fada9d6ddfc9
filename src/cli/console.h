// What every subcommand prints: its results on stdout, everything else as
// "tarn-cli: ..." lines on stderr.
#pragma once

#include <string_view>

#include "model/message_sink.h"

namespace tarn::cli {

void ReportError(std::string_view text);

// The file loader's message boxes, one line each on stderr.
class StderrMessageSink : public MessageSink {
  public:
    void ShowMessage(std::string_view text, MessageIcon icon) override;
};

// Flushes stdout; when that fails, reports it and returns EX_CANTCREAT,
// else EX_OK.
int FinishStdout();

}  // namespace tarn::cli
