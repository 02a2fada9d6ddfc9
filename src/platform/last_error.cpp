#include "platform/last_error.h"

#include <cerrno>
#include <cstring>

namespace tarn::platform {

namespace {
thread_local int tLastError = 0;
}  // namespace

int LastError() { return tLastError; }

void SetLastError(int code) { tLastError = code; }

void SetLastErrorFromErrno() { tLastError = errno; }

std::string ErrorText(int code) {
    char buffer[256];
    // The GNU strerror_r may return a static text instead of filling the buffer.
    return strerror_r(code, buffer, sizeof buffer);
}

}  // namespace tarn::platform
