// Prints the menu names of the commands a script can hold, as the editor's
// Insert menu names them, for the editor's manual page: comma-separated,
// in lines that leave room for the page's parenthesis and comma.
#include <iostream>
#include <string>

#include "commands/command_types.h"

int main() {
    constexpr size_t kWidth = 72;
    std::string line;
    bool first = true;
    for (const tarn::CommandType& type : tarn::CommandTypes()) {
        if (!type.Insertable()) continue;
        std::string name = type.newCommand.menuText;
        std::erase(name, '&');
        if (!first) line += ',';
        if (!first && line.size() + 1 + name.size() > kWidth) {
            std::cout << line << '\n';
            line.clear();
        } else if (!first) {
            line += ' ';
        }
        line += name;
        first = false;
    }
    std::cout << line << '\n';
}
