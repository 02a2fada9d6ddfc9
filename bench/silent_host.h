// The host of the benchmarks' runs: a console run's progress window minus
// the terminal, counting the wrapper's Cancel checks so that a benchmark
// knows it measured the real path, and nothing else: a message, a prompt or
// a debugger window means the benchmark measures the wrong thing.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/run_host.h"

namespace tarn::bench {

class QuietProgress : public ProgressWindow {
  public:
    explicit QuietProgress(size_t& checks) : mChecks(checks) {}
    void SetTitle(std::string_view) override {}
    void EnableCancel(bool) override {}
    void SetStatusText(std::string_view) override {}
    bool HasStatusField() const override { return false; }  // as the console's
    bool CheckCancel() override {
        ++mChecks;
        return false;
    }

  private:
    size_t& mChecks;
};

class SilentHost : public RunHost {
  public:
    void ShowMessage(std::string_view text, MessageIcon) override { Unexpected(text); }
    MessageAnswer AskMessage(std::string_view text, std::string_view, MessageIcon,
                             MessageButtons) override {
        Unexpected(text);
    }
    PromptAnswer ShowErrorPrompt(const ErrorPrompt& prompt) override { Unexpected(prompt.message); }
    std::unique_ptr<ProgressWindow> CreateProgressWindow() override {
        return std::make_unique<QuietProgress>(mChecks);
    }
    std::unique_ptr<DebuggerWindow> CreateDebuggerWindow(const CVariableStore&) override {
        Unexpected("a debugger window");
    }
    void WaitForDebugger() override {}

    // How many commands the wrapper checked for Cancel; reset by the caller.
    size_t mChecks = 0;

  private:
    [[noreturn]] static void Unexpected(std::string_view what) {
        throw std::runtime_error("unexpected during the run: " + std::string(what));
    }
};

}  // namespace tarn::bench
