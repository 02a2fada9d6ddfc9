// The calling thread's last platform error, as errno codes, and their texts.
#pragma once

#include <string>

namespace tarn::platform {

int LastError();
void SetLastError(int code);
// Sets the last error from errno; for use right after a failing call.
void SetLastErrorFromErrno();
// The platform's description of an error code.
std::string ErrorText(int code);

}  // namespace tarn::platform
