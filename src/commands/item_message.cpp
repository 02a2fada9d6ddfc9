/*
 * Puts an item into the first "%s" of a format; a format without one comes back unchanged.
 */
#include "commands/item_message.h"

#include "runtime/display_form.h"

namespace tarn {

std::string ItemMessage(std::string_view format, std::string_view item) {
    std::string message(format);
    const size_t at = message.find("%s");
    if (at != std::string::npos) message.replace(at, 2, DisplayForm(item));
    return message;
}

}  // namespace tarn
