#include "cli/terminal_host.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "cli/interrupt.h"
#include "runtime/variable_store.h"

namespace tarn::cli {

namespace {

const char* IconWord(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return "Information";
        case MessageIcon::Warning:
            return "Warning";
        case MessageIcon::Stop:
            return "Error";
        case MessageIcon::Question:
            return "Question";
        case MessageIcon::None:
            return "";
    }
    return "";
}

void PrintIconed(std::FILE* out, std::string_view text, MessageIcon icon) {
    const std::string word = IconWord(icon);
    std::fprintf(out, "%s%s%.*s\n", word.c_str(), word.empty() ? "" : ": ",
                 static_cast<int>(text.size()), text.data());
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

struct ButtonSet {
    std::vector<std::string> names;
    std::vector<MessageAnswer> answers;
};

ButtonSet ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::OkCancel:
            return {{"ok", "cancel"}, {MessageAnswer::Ok, MessageAnswer::Cancel}};
        case MessageButtons::YesNo:
            return {{"yes", "no"}, {MessageAnswer::Yes, MessageAnswer::No}};
        case MessageButtons::YesNoCancel:
            return {{"yes", "no", "cancel"},
                    {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel}};
        case MessageButtons::Ok:
            break;
    }
    return {{"ok"}, {MessageAnswer::Ok}};
}

// Ctrl+C is Cancel only when the script's progress window offers Cancel.
class TerminalProgress : public ProgressWindow {
  public:
    void SetTitle(std::string_view) override {}
    void EnableCancel(bool enabled) override {
        if (enabled && !mInterrupt) mInterrupt = std::make_unique<InterruptRequest>();
        if (!enabled) mInterrupt.reset();
    }
    void SetStatusText(std::string_view) override {}
    // --verbose traces labels itself, whatever the script's settings say.
    bool HasStatusField() const override { return false; }
    bool CheckCancel() override { return mInterrupt != nullptr && mInterrupt->Take(); }

  private:
    std::unique_ptr<InterruptRequest> mInterrupt;
};

// tarn-cli debug: a prompt before each command while paused; Ctrl+C breaks
// a run that was let go.
class TerminalDebugger : public DebuggerWindow {
  public:
    TerminalDebugger(TerminalHost& host, const CVariableStore& variables)
        : mHost(host), mVariables(variables) {}

    void SetCommandText(std::string_view text) override { mCommand.assign(text); }
    void SetMode(int32_t mode) override {
        mMode = mode;
        mInterrupt.Take();  // only a Ctrl+C after this counts
    }
    int32_t GetMode() override { return mMode; }
    int32_t GetRequest() override {
        if (mMode == DEBUG_RUNNING) return mInterrupt.Take() ? REQUEST_BREAK : REQUEST_NONE;
        std::fprintf(mHost.Out(), "About to execute the command: %s\n", mCommand.c_str());
        for (;;) {
            switch (mHost.Choose("debug", {"step", "run", "quit", "variables"})) {
                case 0:
                    return REQUEST_STEP;
                case 1:
                    return REQUEST_RUN;
                case 2:
                    return REQUEST_QUIT;
                default:
                    PrintVariables();
                    break;
            }
        }
    }

  private:
    void PrintVariables() {
        const std::vector<std::string> names = mVariables.SortedNames();
        if (names.empty()) std::fprintf(mHost.Out(), "  (no variables)\n");
        for (const std::string& name : names) {
            std::fprintf(mHost.Out(), "  %s = %s\n", name.c_str(),
                         mVariables.GetValue(name).c_str());
        }
    }

    TerminalHost& mHost;
    const CVariableStore& mVariables;
    InterruptRequest mInterrupt;
    int32_t mMode = DEBUG_PAUSED;
    std::string mCommand;
};

}  // namespace

TerminalHost::TerminalHost(TerminalOptions options, std::FILE* in, std::FILE* out)
    : mOptions(options), mIn(in), mOut(out) {}

void TerminalHost::ShowMessage(std::string_view text, MessageIcon icon) {
    PrintIconed(mOut, text, icon);
}

bool TerminalHost::ReadLine(std::string& line) {
    line.clear();
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, mIn) != nullptr) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') return true;
    }
    return !line.empty();
}

size_t TerminalHost::Choose(std::string_view question, const std::vector<std::string>& choices) {
    std::string menu;
    for (const std::string& choice : choices) menu += (menu.empty() ? "" : ", ") + choice;
    for (;;) {
        std::fprintf(mOut, "%.*s (%s) [%s]: ", static_cast<int>(question.size()), question.data(),
                     menu.c_str(), choices.front().c_str());
        std::string line;
        if (mOptions.nonInteractive || !ReadLine(line)) {
            std::fprintf(mOut, "%s\n", choices.front().c_str());
            return 0;
        }
        // A terminal echoes what was typed; answers from a pipe are shown
        // so that the transcript reads the same.
        if (isatty(fileno(mIn)) == 0) std::fprintf(mOut, "%s\n", Trim(line).c_str());
        const std::string answer = Lower(Trim(line));
        if (answer.empty()) return 0;
        for (size_t i = 0; i < choices.size(); ++i) {
            if (answer == choices[i] || (answer.size() == 1 && answer[0] == choices[i][0])) {
                return i;
            }
        }
    }
}

MessageAnswer TerminalHost::AskMessage(std::string_view text, std::string_view caption,
                                       MessageIcon icon, MessageButtons buttons) {
    std::fprintf(mOut, "[%.*s]\n", static_cast<int>(caption.size()), caption.data());
    PrintIconed(mOut, text, icon);
    const ButtonSet set = ButtonsOf(buttons);
    return set.answers[Choose("Answer", set.names)];
}

PromptAnswer TerminalHost::ShowErrorPrompt(const ErrorPrompt& prompt) {
    std::fprintf(mOut, "%s: %s\n%s\n", prompt.title.c_str(), prompt.message.c_str(),
                 prompt.instructions.c_str());
    std::vector<std::string> choices{"terminate"};
    if (prompt.ask) choices.push_back("continue");
    choices.push_back("details");
    for (;;) {
        const size_t choice = Choose("Choice", choices);
        if (choices[choice] == "terminate") return PromptAnswer::Terminate;
        if (choices[choice] == "continue") return PromptAnswer::Continue;
        std::fprintf(mOut, "%s\n", prompt.details.c_str());
    }
}

std::unique_ptr<ProgressWindow> TerminalHost::CreateProgressWindow() {
    return std::make_unique<TerminalProgress>();
}

std::unique_ptr<DebuggerWindow> TerminalHost::CreateDebuggerWindow(
    const CVariableStore& variables) {
    return std::make_unique<TerminalDebugger>(*this, variables);
}

void TerminalHost::TraceCommand(std::string_view label) {
    std::fprintf(mOut, "> %.*s\n", static_cast<int>(label.size()), label.data());
}

}  // namespace tarn::cli
