// The tab strips above the dialogs that work on one kind of item, the
// selected tab being the command's Mode. The dialog reacts to
// QTabBar::currentChanged itself.
#pragma once

#include <cstdint>

class QTabBar;
class QWidget;

namespace tarn::editor {

// "Files", "Folders", "Volumes": tab i is CPathBrowser's kind i.
QTabBar* MakeItemKindTabs(int32_t mode, QWidget* parent);
// "Keys", "Values".
QTabBar* MakeRegistryKindTabs(int32_t mode, QWidget* parent);

}  // namespace tarn::editor
