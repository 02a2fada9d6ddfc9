#pragma once

#include <string>
#include <string_view>

namespace tarn {

// How labels and messages quote a user text: "<<blank>>" when empty, in
// double quotes when it starts or ends with a blank, otherwise unchanged.
std::string DisplayForm(std::string_view text);

// `prefix` and then DisplayForm(text), made in one allocation at most: a
// label of that form is made for every command a check finds a problem in.
std::string WithDisplayForm(std::string_view prefix, std::string_view text);

// A text on one line, its line ends written as \n and \r: how a dry run
// shows what a command would have done (an Execute's script text).
std::string OneLine(std::string_view text);

}  // namespace tarn
