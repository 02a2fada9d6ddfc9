// The factory's table lives here, beside the classes it makes.
#include "model/command_factory.h"

#include <array>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/comment_cmd.h"
#include "commands/exit_cmd.h"
#include "commands/file_action_cmd.h"
#include "commands/file_info_cmd.h"
#include "commands/file_loop_cmd.h"
#include "commands/if_cmd.h"
#include "commands/list_loop_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "commands/sys_info_cmd.h"
#include "commands/while_cmd.h"
#include "commands/write_cmd.h"
#include "model/archive.h"
#include "model/root_cmd.h"

namespace tarn {

namespace {

struct FactoryEntry {
    std::string_view tag;
    std::unique_ptr<CBaseCmd> (*make)();
};

template <typename Command>
std::unique_ptr<CBaseCmd> Make() {
    return std::make_unique<Command>();
}

// Tried in this order.
constexpr std::array<FactoryEntry, 18> kFactory{{
    {"Base", &Make<CBaseCmd>},
    {"Root", &Make<CRootCmd>},
    {"Alert", &Make<CAlertCmd>},
    {"Write", &Make<CWriteCmd>},
    {"File", &Make<CFileActionCmd>},
    {"Floop", &Make<CFileLoopCmd>},
    {"Lloop", &Make<CListLoopCmd>},
    {"Assign", &Make<CAssignCmd>},
    {"If", &Make<CIfCmd>},
    {"While", &Make<CWhileCmd>},
    {"Run", &Make<CRunCmd>},
    {"Execute", &Make<CExecuteCmd>},
    {"Exit", &Make<CExitCmd>},
    {"Finfo", &Make<CFileInfoCmd>},
    {"Sysinfo", &Make<CSysInfoCmd>},
    {"Comment", &Make<CCommentCmd>},
    {"RegAccess", &Make<CRegAccessCmd>},
    {"RegLoop", &Make<CRegLoopCmd>},
}};

std::string Printable(std::string_view tag) {
    std::string out;
    for (unsigned char c : tag.substr(0, 40)) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            static const char* digits = "0123456789ABCDEF";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<CBaseCmd> CreateCommand(std::string_view tag) {
    for (const FactoryEntry& entry : kFactory) {
        if (entry.tag == tag) return entry.make();
    }
    throw ArchiveError(ArchiveError::Kind::BadFormat,
                       "unknown command type \"" + Printable(tag) + "\"");
}

}  // namespace tarn
