/*
 * Shows a run's messages, questions and debugger prompts as lines of text and reads the answers as
 * lines from mIn. Questions go through Ask, which returns the index of a choice and a word for who
 * gave it; AskMessage, ShowErrorPrompt and Choose turn the index into their own results. The
 * debugger window asks through Choose, so it follows the same rules. If there is a RunLog, the
 * answers and the records of commands, reports and changes go there too; without one they are only
 * shown.
 */
#include "cli/terminal_host.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "cli/debug_breakpoints.h"
#include "cli/interrupt.h"
#include "cli/run_log.h"
#include "model/base_cmd.h"
#include "model/tree_walk.h"
#include "platform/termination.h"
#include "runtime/display_form.h"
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

std::string Iconed(std::string_view text, MessageIcon icon) {
    const std::string word = IconWord(icon);
    return word + (word.empty() ? "" : ": ") + std::string(text) + "\n";
}

std::string Lower(std::string text) {
    // tolower is undefined for negative values, which a plain char can have for bytes above 127,
    // hence the unsigned parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    // A text of blanks alone has no first character to cut from.
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// Whether `answer` (trimmed, lower case) names `choice`: its whole word or
// its first letter. A choice with a blank ("break N") is its first word and
// an argument, which the answer gives after its own first word; the
// argument is returned (empty for other choices).
std::optional<std::string> Match(const std::string& answer, std::string_view choice) {
    // With the choice "break N" and the answer "b 12" the word is "break", the typed part "b" and
    // the result "12"; "break" alone matches with an empty argument. For a choice without a blank
    // the whole answer is compared, so "step now" does not match "step".
    const size_t blank = choice.find(' ');
    const std::string_view word = choice.substr(0, blank);
    const size_t end = blank == std::string_view::npos ? answer.size() : answer.find(' ');
    const std::string typed = answer.substr(0, end);
    // One letter is enough, so the choices of one prompt need different first letters: Ask takes
    // the first that matches.
    if (typed != word && (typed.size() != 1 || typed[0] != word[0])) return std::nullopt;
    return end == std::string::npos ? std::string() : Trim(answer.substr(end));
}

// The two lists run in parallel: the answer at an index belongs to the name at that index.
struct ButtonSet {
    std::vector<std::string> names;
    std::vector<MessageAnswer> answers;
};

// The button that --on-question=no takes: No, else Cancel, else OK.
size_t NoChoice(const ButtonSet& set) {
    // The preference is the outer loop, so No wins over Cancel wherever they stand: yes, no,
    // cancel gives 1, ok, cancel gives 1, and ok alone falls through to 0.
    for (const MessageAnswer preferred : {MessageAnswer::No, MessageAnswer::Cancel}) {
        for (size_t i = 0; i < set.answers.size(); ++i) {
            if (set.answers[i] == preferred) return i;
        }
    }
    return 0;
}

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
        // Enabling twice keeps the InterruptRequest that is there instead of making another.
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

// tarn-cli debug: a prompt before each command while paused, at which
// breakpoints are set and deleted; Ctrl+C breaks a run that was let go.
class TerminalDebugger : public DebuggerWindow {
  public:
    // The tree may be null; the list that breakpoints are looked up in is then empty.
    TerminalDebugger(TerminalHost& host, const CVariableStore& variables, CBaseCmd* tree)
        : mHost(host),
          mVariables(variables),
          mCommands(tree != nullptr ? CommandsInOrder(*tree) : std::vector<CBaseCmd*>{}) {}

    // Only stored here; GetRequest prints it, so it has to be set before each prompt.
    void SetCommandText(std::string_view text) override { mCommand.assign(text); }
    void SetMode(int32_t mode) override {
        mMode = mode;
        mInterrupt.Take();  // only a Ctrl+C after this counts
    }
    int32_t GetMode() override { return mMode; }
    int32_t GetRequest() override {
        // A running script is not asked anything: the call only looks whether Ctrl+C came since
        // the last look and returns at once.
        if (mMode == DEBUG_RUNNING) return mInterrupt.Take() ? REQUEST_BREAK : REQUEST_NONE;
        mHost.Print("About to execute the command: " + mCommand + "\n");
        for (;;) {
            // The cases below go by the position in this list, so the two must change together.
            // Step, run and quit leave the loop; variables, break (4) and delete (5) do their work
            // and prompt again.
            const TerminalHost::Chosen chosen =
                mHost.Choose("debug", {"step", "run", "quit", "variables", "break N", "delete N"});
            switch (chosen.index) {
                case 0:
                    return REQUEST_STEP;
                case 1:
                    return REQUEST_RUN;
                case 2:
                    return REQUEST_QUIT;
                case 3:
                    PrintVariables();
                    break;
                default:
                    Reply(ChangeBreakpoint(mCommands, chosen.index == 4 ? "break" : "delete",
                                           chosen.argument, chosen.index == 4));
                    break;
            }
        }
    }

  private:
    void Reply(const BreakpointReply& reply) {
        if (reply.error) {
            mHost.Print("Error: " + reply.text + "\n", Priority::Error);
        } else {
            mHost.Print(reply.text + "\n");
        }
    }

    void PrintVariables() {
        const std::vector<std::string> names = mVariables.SortedNames();
        if (names.empty()) mHost.Print("  (no variables)\n");
        for (const std::string& name : names) {
            mHost.Print("  " + name + " = " + mVariables.GetValue(name) + "\n");
        }
    }

    TerminalHost& mHost;
    const CVariableStore& mVariables;
    const std::vector<CBaseCmd*> mCommands;  // in show order
    InterruptRequest mInterrupt;
    int32_t mMode = DEBUG_PAUSED;
    std::string mCommand;
};

}  // namespace

TerminalHost::TerminalHost(TerminalOptions options, std::FILE* in, LineWriter& out, RunLog* log)
    : mOptions(options), mIn(in), mOut(out), mLog(log) {}

void TerminalHost::ShowMessage(std::string_view text, MessageIcon icon) {
    Print(Iconed(text, icon), PriorityOf(icon));
}

void TerminalHost::ShowRunSummary(RunStatus status, std::string_view text, MessageIcon icon) {
    // Quiet drops only the summary of a run that went well.
    if (mOptions.quiet && status == RUN_OK) return;
    ShowMessage(text, icon);
}

// A signal interrupts the read (its handler does not restart calls); what
// was read until then is no answer.
bool TerminalHost::ReadLine(std::string& line) {
    line.clear();
    char buffer[1024];
    // A line longer than the buffer arrives in pieces of up to 1023 characters, which are joined
    // until the line break. A last line without one, at the end of the input, still counts.
    while (std::fgets(buffer, sizeof buffer, mIn) != nullptr) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') break;
    }
    if (platform::TerminationSignal() != 0) line.clear();
    return !line.empty();
}

// The word logged as the answerer when the mode, not a typed choice, decided.
const char* TerminalHost::ModeName() const {
    switch (mOptions.onQuestion) {
        case OnQuestion::First:
            return "default";
        case OnQuestion::No:
            return "no";
        case OnQuestion::Fail:
            return "fail";
    }
    return "";
}

// Prints the lines and a prompt, then reads until an answer matches a choice. An empty line, the
// end of the input or non-interactive mode gives the decided choice, or no choice if decided is
// unset; a termination signal gives no choice in either case. A holdable question may stay off the
// screen in quiet mode.
TerminalHost::Answer TerminalHost::Ask(std::string_view lines, Priority priority,
                                       std::string_view question,
                                       const std::vector<std::string>& choices,
                                       std::optional<size_t> decided, bool holdable) {
    std::string menu;
    for (const std::string& choice : choices) menu += (menu.empty() ? "" : ", ") + choice;
    // With the choices yes and no and decided 1 this is "Answer (yes, no) [no]: ".
    const std::string prompt = std::string(question) + " (" + menu + ")" +
                               (decided ? " [" + choices[*decided] + "]" : "") + ": ";
    const bool piped = isatty(fileno(mIn)) == 0;
    // In quiet mode with nobody at a terminal, the question is held back until a line really
    // answers it, so one that is settled by default leaves no output.
    bool held = holdable && mOptions.quiet && (mOptions.nonInteractive || piped);
    if (!held) Print(lines, priority);
    for (;;) {
        if (!held) Print(prompt);
        std::string line;
        const bool got = !mOptions.nonInteractive && ReadLine(line);
        // Tested before the missing line, because ReadLine also returns false after a signal, and
        // that must not pass for the default answer.
        if (platform::TerminationSignal() != 0) {
            if (!held) Print("\n");
            return {std::nullopt, "signal"};
        }
        if (!got) {
            // Shows the choice as if it had been typed and ends the prompt's line.
            if (!held) Print((decided ? choices[*decided] : "") + "\n");
            return {decided, ModeName()};
        }
        const std::string answer = Lower(Trim(line));
        // The held text comes out before the answer, so the transcript has them in order. It stays
        // out: if the answer matches nothing, the next prompt is printed as usual.
        if (held && !answer.empty()) {
            Print(lines, priority);
            Print(prompt);
            held = false;
        }
        // A terminal echoes what was typed; answers from a pipe are shown
        // so that the transcript reads the same.
        if (piped && !held) Print(Trim(line) + "\n");
        if (answer.empty()) return {decided, ModeName()};
        for (size_t i = 0; i < choices.size(); ++i) {
            if (std::optional<std::string> argument = Match(answer, choices[i])) {
                return {i, "line", std::move(*argument)};
            }
        }
    }
}

TerminalHost::Chosen TerminalHost::Choose(std::string_view question,
                                          const std::vector<std::string>& choices) {
    Answer answer = Ask("", Priority::Info, question, choices, 0, false);
    // As choice 0 is decided, only a signal leaves the choice unset; the first one is returned
    // then too.
    return {answer.choice.value_or(0), std::move(answer.argument)};
}

MessageAnswer TerminalHost::AskMessage(std::string_view text, std::string_view caption,
                                       MessageIcon icon, MessageButtons buttons) {
    const ButtonSet set = ButtonsOf(buttons);
    const bool question = set.names.size() > 1;
    if (!question && mOptions.quiet && icon == MessageIcon::Information) return MessageAnswer::Ok;
    // A message with OK alone keeps choice 0 in every mode, so only real questions are subject to
    // the No and Fail modes.
    std::optional<size_t> decided = 0;
    if (question && mOptions.onQuestion == OnQuestion::No) decided = NoChoice(set);
    if (question && mOptions.onQuestion == OnQuestion::Fail) decided.reset();
    const std::string lines = "[" + std::string(caption) + "]\n" + Iconed(text, icon);
    const Answer answer = Ask(lines, PriorityOf(icon), "Answer", set.names, decided, question);
    // The cast compares the texts, not two pointers. A question cut off by a signal is not logged;
    // one that Fail left undecided is logged as "none".
    if (question && mLog != nullptr && std::string_view(answer.answeredBy) != "signal") {
        mLog->Question(text, set.names, answer.choice ? set.names[*answer.choice] : "none",
                       answer.answeredBy);
    }
    return answer.choice ? set.answers[*answer.choice] : MessageAnswer::None;
}

PromptAnswer TerminalHost::ShowErrorPrompt(const ErrorPrompt& prompt) {
    const bool warning = prompt.title == "Abort" || prompt.title == "Exit";
    Print(prompt.title + ": " + prompt.message + "\n",
          warning ? Priority::Warning : Priority::Error);
    std::vector<std::string> choices{"terminate"};
    // Without this entry "continue" matches nothing and the prompt is repeated. It also moves
    // "details" from index 1 to 2, which is why the code below compares names, not indices.
    if (prompt.ask) choices.push_back("continue");
    choices.push_back("details");
    std::string lines = prompt.instructions + "\n";
    for (;;) {
        // Every mode terminates a prompt that gets no answer line.
        const Answer answer = Ask(lines, Priority::Info, "Choice", choices, 0, true);
        // The instructions are printed once; after the details only the prompt returns. Each round
        // is logged as a question of its own, "details" included.
        lines.clear();
        const std::string chosen = answer.choice ? choices[*answer.choice] : "terminate";
        if (mLog != nullptr && std::string_view(answer.answeredBy) != "signal") {
            mLog->Question(prompt.message, choices, chosen, answer.answeredBy);
        }
        if (chosen == "terminate") return PromptAnswer::Terminate;
        if (chosen == "continue") return PromptAnswer::Continue;
        Print(prompt.details + "\n");
    }
}

std::unique_ptr<ProgressWindow> TerminalHost::CreateProgressWindow() {
    return std::make_unique<TerminalProgress>();
}

std::unique_ptr<DebuggerWindow> TerminalHost::CreateDebuggerWindow(
    const CVariableStore& variables) {
    return std::make_unique<TerminalDebugger>(*this, variables, mDebugTree);
}

void TerminalHost::TraceCommand(size_t index, std::string_view label) {
    Print("> " + std::string(label) + "\n");
    if (mLog != nullptr) mLog->Command(index, label);
}

void TerminalHost::RecordReport(const ReportRecord& report) {
    if (mLog != nullptr) mLog->Error(report);
}

void TerminalHost::RecordWould(std::string_view action, std::string_view command) {
    Print("would: " + OneLine(action) + "\n");
    if (mLog != nullptr) mLog->Would(action, command);
}

void TerminalHost::RecordChange(const ChangeRecord& change) {
    // The screen shows changes only when verbose; the log gets them regardless.
    if (mOptions.verbose) {
        Print("did: " + OneLine(change.action) + (change.complete ? "" : " (not complete)") + "\n");
    }
    if (mLog != nullptr) mLog->Change(change);
}

}  // namespace tarn::cli
