// The drop-down lists whose index is a command's field.
#pragma once

#include <QComboBox>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarn::editor {

// A list of `entries` showing entry `index`; an index without an entry
// (only a damaged file holds one) shows none.
inline QComboBox* MakeIndexList(std::span<const std::string_view> entries, int32_t index,
                                QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (std::string_view entry : entries) {
        list->addItem(QString::fromLatin1(entry.data(), static_cast<qsizetype>(entry.size())));
    }
    list->setCurrentIndex(index);
    return list;
}

// The chosen entry's index; `kept` while the list shows none, since the
// user cannot choose "none".
inline int32_t ChosenIndex(const QComboBox& list, int32_t kept) {
    return list.currentIndex() >= 0 ? list.currentIndex() : kept;
}

}  // namespace tarn::editor
