// The cases every command type has, each in its own type's test file: its
// record (command_records_test.cpp runs them) and its labels
// (command_labels_test.cpp). Those files fail for a type of the command-type
// table without a case.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "model/base_cmd.h"

namespace tarn::test {

// The tags that have a record case, filled as the cases are listed (before
// any test runs).
inline std::set<std::string_view>& TagsWithRecords() {
    static std::set<std::string_view> tags;
    return tags;
}

// The tags of the classes the label cases make, filled the same way.
inline std::set<std::string_view>& TagsWithLabels() {
    static std::set<std::string_view> tags;
    return tags;
}

// A new command's record: its constructor's numbers and its pairs as
// stored with their defaults.
struct RecordCase {
    std::string_view tag;
    int32_t isContainer;
    int32_t image;  // -1: left to the implementation
    std::string pairs;
};

inline void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.tag; }

inline RecordCase Record(std::string_view tag, int32_t isContainer, int32_t image,
                         std::string pairs) {
    TagsWithRecords().insert(tag);
    return {tag, isContainer, image, std::move(pairs)};
}

class CommandRecordTest : public testing::TestWithParam<RecordCase> {};

inline std::string RecordCaseName(const testing::TestParamInfo<RecordCase>& info) {
    return std::string(info.param.tag);
}

using MakeCommand = std::function<std::unique_ptr<CBaseCmd>()>;

struct LabelCase {
    const char* name;
    MakeCommand make;
    std::string label;
};

inline void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

inline std::string LabelCaseName(const testing::TestParamInfo<LabelCase>& info) {
    return info.param.name;
}

// A new command of class Command, changed by `set`.
template <typename Command>
MakeCommand With(std::function<void(Command&)> set = {}) {
    TagsWithLabels().insert(Command().Tag());
    return [set] {
        auto cmd = std::make_unique<Command>();
        if (set) set(*cmd);
        return cmd;
    };
}

class CommandLabelTest : public testing::TestWithParam<LabelCase> {};

}  // namespace tarn::test
