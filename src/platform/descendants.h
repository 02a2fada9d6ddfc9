// The processes a program started, and what those started in turn.
#pragma once

#include <chrono>
#include <cstdint>

namespace tarn::platform {

// Makes this process the parent of every orphan among its descendants
// (PR_SET_CHILD_SUBREAPER), so that a program that a started one left
// behind stays in reach of EndDescendants. False when the system refuses.
bool AdoptOrphans();

// How long the programs of a run that a signal ends get to end themselves
// before SIGKILL.
inline constexpr std::chrono::milliseconds kEndingGrace{5000};

// Sends SIGTERM to every descendant of this process, waits until they have
// all ended or `grace` has passed, and then sends SIGKILL to those left.
// Descendants that appear meanwhile get the same treatment. The children
// that ended are reaped, but for `waited`, whose status its waiter takes.
void EndDescendants(std::chrono::milliseconds grace, int64_t waited = 0);

}  // namespace tarn::platform
