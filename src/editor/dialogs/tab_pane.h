// The tab strip of a dialog drawn over a framed pane that holds the
// controls, as in a tab widget whose tabs all show the same page.
#pragma once

class QLayout;
class QTabBar;
class QWidget;

namespace tarn::editor {

// A widget holding `tabs` above a pane laid out by `page`.
QWidget* MakeTabPane(QTabBar* tabs, QLayout* page, QWidget* parent);

}  // namespace tarn::editor
