// What the fuzz targets share: the input as text, a message sink that shows
// nothing, and a property check that aborts so that libFuzzer keeps the input.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "model/message_sink.h"

namespace tarn::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "property does not hold: %s\n", property);
    std::abort();
}

class SilentSink : public MessageSink {
  public:
    void ShowMessage(std::string_view, MessageIcon) override {}
};

}  // namespace tarn::fuzz
