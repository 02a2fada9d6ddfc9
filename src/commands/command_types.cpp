/*
 * Keeps one table row for each command type and finds a row by its tag. The table is the single
 * source: callers can walk it in order through CommandTypes, while FindCommandType goes through an
 * index of pointers into the same rows. That index is computed at compile time from a small hash
 * of the tag, so there is nothing to initialise before the first lookup and nothing to keep in
 * step by hand. A tag that is too short or that collides with another stops the build instead of
 * failing at run time.
 */
#include "commands/command_types.h"

#include <array>

#include "commands/alert_cmd.h"
#include "commands/assign_cmd.h"
#include "commands/command_checks.h"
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

// Gives the constructors of unrelated command classes one function type, so that a row can hold a
// plain pointer to it. Command must derive from CBaseCmd and have a default constructor.
template <typename Command>
std::unique_ptr<CBaseCmd> Make() {
    // The unique_ptr to the derived class converts to one to CBaseCmd on return, and the caller
    // owns the new command.
    return std::make_unique<Command>();
}

// One row per type: the insertable ones in the order of their submenus.
constexpr auto kCommandTypes = std::to_array<CommandType>({
    {.tag = "Alert",
     .make = &Make<CAlertCmd>,
     .picture = 1,
     .icon = "cmd-alert",
     .checks = &CAlertCmd::kChecks,
     .newCommand = {.id = 32774,
                    .menuText = "&Alert",
                    .prompt = "New Alert command",
                    .toolTip = "New Alert",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = true,
                    .button = {.section = 1, .order = 1}}},
    {.tag = "Assign",
     .make = &Make<CAssignCmd>,
     .picture = 5,
     .icon = "cmd-assign",
     .checks = &CAssignCmd::kChecks,
     .newCommand = {.id = 32791,
                    .menuText = "A&ssign",
                    .prompt = "New Assign Command",
                    .toolTip = "New Assign",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = true,
                    .button = {.section = 2, .order = 0}}},
    {.tag = "Comment",
     .make = &Make<CCommentCmd>,
     .picture = 13,
     .icon = "cmd-comment",
     .checks = &kNoChecks,
     .newCommand = {.id = 32802,
                    .menuText = "&Comment",
                    .prompt = "New Comment Command",
                    .toolTip = "New Comment",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = false,
                    .button = {.section = 1, .order = 0}}},
    {.tag = "Exit",
     .make = &Make<CExitCmd>,
     .picture = 9,
     .icon = "cmd-exit",
     .checks = &kNoChecks,
     .newCommand = {.id = 32796,
                    .menuText = "E&xit",
                    .prompt = "New Exit Command",
                    .toolTip = "New Exit",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = true,
                    .button = {.section = 2, .order = 5}}},
    {.tag = "File",
     .make = &Make<CFileActionCmd>,
     .picture = 3,
     .icon = "cmd-file",
     .checks = &CFileActionCmd::kChecks,
     .newCommand = {.id = 32788,
                    .menuText = "&File Action",
                    .prompt = "New File Action Command",
                    .toolTip = "New File Action",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = true,
                    .button = {.section = 0, .order = 0}}},
    {.tag = "Finfo",
     .make = &Make<CFileInfoCmd>,
     .picture = 10,
     .icon = "cmd-finfo",
     .checks = &CFileInfoCmd::kChecks,
     .newCommand = {.id = 32797,
                    .menuText = "File I&nfo",
                    .prompt = "New File Information Command",
                    .toolTip = "New File Info",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = false,
                    .button = {.section = 3, .order = 0}}},
    {.tag = "Floop",
     .make = &Make<CFileLoopCmd>,
     .picture = 4,
     .icon = "cmd-floop",
     .checks = &CFileLoopCmd::kChecks,
     .newCommand = {.id = 32790,
                    .menuText = "F&orall Files",
                    .prompt = "New File Loop Command",
                    .toolTip = "New File Loop",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = true,
                    .button = {.section = 2, .order = 1}}},
    {.tag = "Lloop",
     .make = &Make<CListLoopCmd>,
     .picture = 6,
     .icon = "cmd-lloop",
     .checks = &CListLoopCmd::kChecks,
     .newCommand = {.id = 32793,
                    .menuText = "For &List",
                    .prompt = "New List Loop Command",
                    .toolTip = "New List Loop",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = true,
                    .button = {.section = 2, .order = 2}}},
    {.tag = "If",
     .make = &Make<CIfCmd>,
     .picture = 8,
     .icon = "cmd-if",
     .checks = &CIfCmd::kChecks,
     .newCommand = {.id = 32794,
                    .menuText = "&If",
                    .prompt = "New If Command",
                    .toolTip = "New If",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = true,
                    .button = {.section = 2, .order = 4}}},
    {.tag = "Run",
     .make = &Make<CRunCmd>,
     .picture = 7,
     .icon = "cmd-run",
     .checks = &CRunCmd::kChecks,
     .newCommand = {.id = 32795,
                    .menuText = "&Run",
                    .prompt = "New Run Command",
                    .toolTip = "New Run",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = true,
                    .button = {.section = 0, .order = 1}}},
    {.tag = "While",
     .make = &Make<CWhileCmd>,
     .picture = 12,
     .icon = "cmd-while",
     .checks = &CWhileCmd::kChecks,
     .newCommand = {.id = 32800,
                    .menuText = "&While",
                    .prompt = "New While Loop Command",
                    .toolTip = "New While Loop",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = false,
                    .button = {.section = 2, .order = 3}}},
    {.tag = "Write",
     .make = &Make<CWriteCmd>,
     .picture = 2,
     .icon = "cmd-write",
     .checks = &CWriteCmd::kChecks,
     .newCommand = {.id = 32782,
                    .menuText = "&Write to File",
                    .prompt = "New Write to File Command",
                    .toolTip = "New Write",
                    .group = NewCommandGroup::Commands,
                    .inContextMenu = true,
                    .button = {.section = 1, .order = 2}}},
    {.tag = "RegAccess",
     .make = &Make<CRegAccessCmd>,
     .picture = 14,
     .icon = "cmd-regaccess",
     .checks = &CRegAccessCmd::kChecks,
     .newCommand = {.id = 32804,
                    .menuText = "Registry &Access",
                    .prompt = "New Registry Access command",
                    .toolTip = "New Registry Access",
                    .group = NewCommandGroup::SysAdmin,
                    .inContextMenu = false,
                    .button = {.section = 0, .order = 0}}},
    {.tag = "RegLoop",
     .make = &Make<CRegLoopCmd>,
     .picture = 15,
     .icon = "cmd-regloop",
     .checks = &CRegLoopCmd::kChecks,
     .newCommand = {.id = 32807,
                    .menuText = "Registry &Loop",
                    .prompt = "New Registry Loop command",
                    .toolTip = "New Registry Loop",
                    .group = NewCommandGroup::SysAdmin,
                    .inContextMenu = false,
                    .button = {.section = 0, .order = 1}}},
    {.tag = "Sysinfo",
     .make = &Make<CSysInfoCmd>,
     .picture = 11,
     .icon = "cmd-sysinfo",
     .checks = &CSysInfoCmd::kChecks,
     .newCommand = {.id = 32799,
                    .menuText = "S&ystem Info",
                    .prompt = "New System Information Command",
                    .toolTip = "New System Info",
                    .group = NewCommandGroup::SysAdmin,
                    .inContextMenu = false,
                    .button = {.section = 1, .order = 0}}},
    {.tag = "Execute",
     .make = &Make<CExecuteCmd>,
     .picture = 16,
     .icon = "cmd-execute",
     .checks = &CExecuteCmd::kChecks,
     .newCommand = {.id = 32811,
                    .menuText = "&Execute script",
                    .prompt = "New Execute Scriptcommand ",
                    .toolTip = "New Execute",
                    .group = NewCommandGroup::SysAdmin,
                    .inContextMenu = false,
                    .button = {.section = 1, .order = 1}}},
    // Read, never written below a root.
    {.tag = "Root",
     .make = &Make<CRootCmd>,
     .picture = 0,
     .icon = "cmd-script",
     .checks = &kNoChecks,
     .newCommand = {}},
    {.tag = "Base",
     .make = &Make<CBaseCmd>,
     .picture = 0,
     .icon = "cmd-script",
     .checks = &kNoChecks,
     .newCommand = {}},
});

// A tag is found by its length and first two characters in one step rather
// than by trying the tags in turn. The tags are distinct, so the result is
// the same as trying them in order; the match is still exact.
constexpr size_t kSlotCount = 64;
// SlotOf reads the characters at 0 and 1, so two is the least length it can take. "If" is exactly
// that long. Both the building of the index and the lookup test against this limit before they
// call SlotOf.
constexpr size_t kShortestTag = 2;

// For a text of at least kShortestTag characters.
constexpr size_t SlotOf(std::string_view tag) {
    // The value depends on the present set of tags and on kSlotCount. After adding or renaming a
    // tag it may no longer separate them; MakeSlots then fails the build, and another multiplier
    // or a larger slot count has to be found.
    constexpr size_t kMix = 13;  // the smallest that gives every tag its own slot
    // Plain char may be signed, so the byte goes through unsigned char first and counts as 0 to
    // 255 on any platform.
    const auto byte = [](char c) -> size_t { return static_cast<unsigned char>(c); };
    // For "If" this is (2 * 13 + 73) * 13 + 102 = 1389, and 1389 % 64 = 45. The length has to take
    // part because some tags begin alike: "RegAccess" (9 characters) lands in slot 0 and "RegLoop"
    // (7 characters) in slot 46. The remainder keeps the result within the array for any text.
    return ((tag.size() * kMix + byte(tag[0])) * kMix + byte(tag[1])) % kSlotCount;
}

// Runs during compilation, where reaching a throw is not a constant expression. The two throws
// therefore act as build errors whose text shows in the source, and no exception can come from
// here at run time.
constexpr std::array<const CommandType*, kSlotCount> MakeSlots() {
    // Value-initialised, so slots that no tag claims stay null; FindCommandType takes null as "no
    // such tag".
    std::array<const CommandType*, kSlotCount> slots{};
    for (const CommandType& type : kCommandTypes) {
        // Has to come before the first SlotOf call in the loop, which would otherwise read past
        // the end of a shorter tag.
        if (type.tag.size() < kShortestTag) throw "a tag is too short for SlotOf";
        // Two rows with the same tag get the same slot too, so this also rejects a duplicated tag.
        // Without it the later row would silently replace the earlier one and the earlier type
        // could no longer be found.
        if (slots[SlotOf(type.tag)] != nullptr) throw "two tags share a slot";
        slots[SlotOf(type.tag)] = &type;
    }
    return slots;
}

// Being constexpr is what forces MakeSlots to run in the compiler and makes its throws count. The
// pointers stay valid for the whole run because kCommandTypes has static storage.
constexpr std::array<const CommandType*, kSlotCount> kSlots = MakeSlots();

}  // namespace

// The span refers to the static table and can be kept. A walk over it also meets the last two
// rows, Root and Base, whose newCommand is empty.
std::span<const CommandType> CommandTypes() { return kCommandTypes; }

// Returns null for a tag that names no type, leaving the caller to decide whether that is an
// error. A found row belongs to the static table and must not be deleted.
const CommandType* FindCommandType(std::string_view tag) {
    // Empty and one-character texts cannot be tags, and SlotOf must not see them.
    if (tag.size() < kShortestTag) return nullptr;
    const CommandType* const type = kSlots[SlotOf(tag)];
    // A filled slot only proves that the hashes agree, so the whole tag is still compared. "Rug"
    // has the same length and first two characters as "Run" and reaches its slot, 26, but is
    // turned down here. The null test comes first because an unclaimed slot has no tag to compare.
    return type != nullptr && SameBytes(type->tag, tag) ? type : nullptr;
}

}  // namespace tarn
