// Texts in systemd unit files: quoting values so that systemd reads back
// exactly the bytes meant, and reading an ExecStart line back into words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::schedule {

// True when `text` is valid UTF-8 (systemd ignores unit lines that are not).
bool IsUtf8(std::string_view text);

// True when `text` holds a control character (a line break would end the
// unit line and start another).
bool HasControlCharacter(std::string_view text);

// One word of an Exec line: in double quotes, with '\' and '"' escaped,
// '%' doubled (specifiers) and '$' doubled (variable substitution).
std::string QuoteExecWord(std::string_view word);

// One assignment of Environment=: in double quotes, '\' and '"' escaped and
// '%' doubled; Environment= substitutes no variables.
std::string QuoteEnvironment(std::string_view name, std::string_view value);

// A path for a setting that takes the rest of the line as it is (such as
// WorkingDirectory=): only specifiers need escaping.
std::string EscapeSpecifiers(std::string_view text);

// The words of an Exec line as systemd splits them: blanks separate words;
// single and double quotes group; C escapes (\\ \" \' \n \t \xNN ...) are
// decoded; "%%" is '%' and "$$" is '$'. Empty when the quoting is
// unbalanced, or when a word holds a specifier or a variable, whose value
// only the service manager knows.
std::optional<std::vector<std::string>> SplitExecLine(std::string_view line);

}  // namespace tarn::schedule
