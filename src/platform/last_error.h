// The calling thread's last platform error, as errno codes, and their texts.
#pragma once

#include <string>

namespace tarn::platform {

// The platform's own codes, above every errno value; ErrorText knows them.
inline constexpr int kErrorNoMoreItems = 0x10000;  // the end of an enumeration
inline constexpr int kErrorDamagedDatabase = 0x10001;
inline constexpr int kErrorForeignDatabase = 0x10002;

int LastError();
void SetLastError(int code);
// Sets the last error from errno; for use right after a failing call.
void SetLastErrorFromErrno();
// For `return FailFromErrno();` and `return FailWith(code);` in the
// functions that report a failure through the last error.
inline bool FailFromErrno() {
    SetLastErrorFromErrno();
    return false;
}
inline bool FailWith(int code) {
    SetLastError(code);
    return false;
}
// The platform's description of an error code.
std::string ErrorText(int code);

}  // namespace tarn::platform
