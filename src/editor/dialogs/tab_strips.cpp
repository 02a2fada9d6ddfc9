/*
 * Builds the tab strips from constant tables of texts and icon names. Both public functions pass
 * their table to MakeTabs, which adds the tabs in table order, so a table's order defines the mode
 * numbers.
 */
#include "editor/dialogs/tab_strips.h"

#include <QTabBar>
#include <span>

#include "editor/icons.h"

namespace tarn::editor {

namespace {

struct TabInfo {
    const char* text;
    const char* icon;
};

constexpr TabInfo kItemKindTabs[] = {
    {"Files", "tab-files"}, {"Folders", "tab-folders"}, {"Volumes", "tab-volumes"}};
constexpr TabInfo kRegistryKindTabs[] = {{"Keys", "tab-keys"}, {"Values", "tab-values"}};

// A mode without a tab (only from a damaged file) leaves the first one
// selected.
QTabBar* MakeTabs(std::span<const TabInfo> tabs, int32_t mode, QWidget* parent) {
    auto* bar = new QTabBar(parent);
    bar->setExpanding(false);
    for (const TabInfo& tab : tabs) {
        bar->addTab(NamedIcon(tab.icon), QObject::tr(tab.text));
    }
    // QTabBar ignores an index out of range, and the first addTab already made tab 0 current. Mode
    // 2 on the two registry tabs therefore leaves "Keys" selected.
    bar->setCurrentIndex(mode);
    return bar;
}

}  // namespace

QTabBar* MakeItemKindTabs(int32_t mode, QWidget* parent) {
    return MakeTabs(kItemKindTabs, mode, parent);
}

QTabBar* MakeRegistryKindTabs(int32_t mode, QWidget* parent) {
    return MakeTabs(kRegistryKindTabs, mode, parent);
}

}  // namespace tarn::editor
