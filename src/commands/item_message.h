// Failure messages that name the item they are about.
#pragma once

#include <string>
#include <string_view>

namespace tarn {

// `format` with its "%s" replaced by the display form of `item`.
std::string ItemMessage(std::string_view format, std::string_view item);

}  // namespace tarn
