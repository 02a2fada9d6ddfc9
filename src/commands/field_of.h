// A text field of a command, named by its member: the tables of the checks
// name fields of many classes through one function type.
#pragma once

#include <string>

#include "model/base_cmd.h"

namespace tarn {

template <typename>
struct MemberClass;
template <typename Class, typename Type>
struct MemberClass<Type Class::*> {
    using type = Class;
};

// `command` must be of the class that declares `Member`, or derive from it.
template <auto Member>
const std::string& FieldOf(const CBaseCmd& command) {
    using Class = typename MemberClass<decltype(Member)>::type;
    return static_cast<const Class&>(command).*Member;
}

}  // namespace tarn
