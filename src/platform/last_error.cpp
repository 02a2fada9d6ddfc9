/*
 * Keeps one error code for each thread, which stays until it is set again, since success does not
 * clear it.
 */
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
    // The platform's own codes are handled first because strerror_r does not know them; anything
    // else is taken as an errno value.
    switch (code) {
        case kErrorNoMoreItems:
            return "No more data is available";
        case kErrorDamagedDatabase:
            return "The registry database is damaged or is not a database file";
        case kErrorForeignDatabase:
            return "The registry database belongs to another program or a newer version";
        default:
            break;
    }
    char buffer[256];
    // The GNU strerror_r may return a static text instead of filling the buffer.
    return strerror_r(code, buffer, sizeof buffer);
}

}  // namespace tarn::platform
