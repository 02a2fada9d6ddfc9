// Checking the properties that schedule add puts into a service as given,
// with systemd's own parser.
#pragma once

#include <string>

#include "schedule/unit_text.h"

namespace tarn::schedule {

struct PropertyCheck {
    enum class Result { Valid, Refused, NoChecker } result = Result::NoChecker;
    std::string message;  // why one was refused, or the missing tool
};

// Each property must be NAME=VALUE on one line, and `systemd-analyze
// verify` of the units that `settings` give, written to a temporary
// folder, must neither fail nor say a word about the service: systemd only
// warns of an unknown key or a value it cannot read, and goes on without
// the line.
PropertyCheck CheckProperties(const UnitSettings& settings);

}  // namespace tarn::schedule
