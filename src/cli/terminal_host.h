// The console's RunHost: messages and prompts on stderr, one answer per
// line from stdin (a terminal or a pipe), Ctrl+C as the progress window's
// Cancel and as the debugger's Break.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/run_host.h"

namespace tarn::cli {

struct TerminalOptions {
    bool nonInteractive = false;  // every question takes its default
    bool verbose = false;         // print each command's label before it runs
};

class TerminalHost : public RunHost {
  public:
    TerminalHost(TerminalOptions options, std::FILE* in, std::FILE* out);

    void ShowMessage(std::string_view text, MessageIcon icon) override;
    MessageAnswer AskMessage(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    PromptAnswer ShowErrorPrompt(const ErrorPrompt& prompt) override;
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override;
    std::unique_ptr<DebuggerWindow> CreateDebuggerWindow(const CVariableStore& variables) override;
    void WaitForDebugger() override {}
    bool TracesCommands() const override { return mOptions.verbose; }
    void TraceCommand(std::string_view label) override;

    // Asks until one of `choices` (a whole word or its first letter, any
    // case) is typed; an empty line, end of input or a non-interactive run
    // takes choices[0]. Returns the index of the choice.
    size_t Choose(std::string_view question, const std::vector<std::string>& choices);
    // One line of input; false at end of input.
    bool ReadLine(std::string& line);
    std::FILE* Out() const { return mOut; }

  private:
    TerminalOptions mOptions;
    std::FILE* mIn;
    std::FILE* mOut;
};

}  // namespace tarn::cli
