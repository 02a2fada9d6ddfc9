/*
 * Formats local time with strftime_l and an explicit C locale object, leaving the process locale
 * unread and unchanged.
 */
#include "platform/clock.h"

#include <locale.h>

namespace tarn::platform {

namespace {
// Created on the first call and then reused for the life of the process.
locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}
}  // namespace

std::string FormatLocalTime(std::time_t when, const char* format) {
    std::tm parts{};
    if (localtime_r(&when, &parts) == nullptr) return {};
    char buffer[128];
    const size_t length = strftime_l(buffer, sizeof buffer, format, &parts, CLocale());
    return std::string(buffer, length);
}

}  // namespace tarn::platform
