// The factory's table lives here, beside the classes it makes.
#include "commands/command_factory.h"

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

// Every tag, in the order the file format lists them.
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

// Loading makes one command per record, so a tag is found by its length and
// first two characters in one step rather than by trying the tags in turn.
// The tags are distinct, so the result is the same as trying them in order;
// the match is still exact.
constexpr size_t kSlotCount = 64;
constexpr size_t kShortestTag = 2;

// For a text of at least kShortestTag characters.
constexpr size_t SlotOf(std::string_view tag) {
    constexpr size_t kMix = 13;  // the smallest that gives every tag its own slot
    const auto byte = [](char c) -> size_t { return static_cast<unsigned char>(c); };
    return ((tag.size() * kMix + byte(tag[0])) * kMix + byte(tag[1])) % kSlotCount;
}

constexpr std::array<const FactoryEntry*, kSlotCount> MakeSlots() {
    std::array<const FactoryEntry*, kSlotCount> slots{};
    for (const FactoryEntry& entry : kFactory) {
        if (entry.tag.size() < kShortestTag) throw "a tag is too short for SlotOf";
        if (slots[SlotOf(entry.tag)] != nullptr) throw "two tags share a slot";
        slots[SlotOf(entry.tag)] = &entry;
    }
    return slots;
}

constexpr std::array<const FactoryEntry*, kSlotCount> kSlots = MakeSlots();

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

[[noreturn, gnu::noinline]] void ThrowUnknownTag(std::string_view tag) {
    throw ArchiveError(ArchiveError::Kind::BadFormat,
                       "unknown command type \"" + Printable(tag) + "\"");
}

}  // namespace

std::unique_ptr<CBaseCmd> CreateCommand(std::string_view tag) {
    if (tag.size() >= kShortestTag) {
        const FactoryEntry* const entry = kSlots[SlotOf(tag)];
        if (entry != nullptr && SameBytes(entry->tag, tag)) return entry->make();
    }
    ThrowUnknownTag(tag);
}

}  // namespace tarn
