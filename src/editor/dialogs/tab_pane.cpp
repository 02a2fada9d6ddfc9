#include "editor/dialogs/tab_pane.h"

#include <QLayout>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QVBoxLayout>

namespace tarn::editor {

namespace {

// The frame the style draws around a tab widget's page.
class PaneFrame : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, option);
    }
};

}  // namespace

QWidget* MakeTabPane(QTabBar* tabs, QLayout* page, QWidget* parent) {
    auto* pane = new QWidget(parent);
    auto* frame = new PaneFrame(pane);
    frame->setLayout(page);
    tabs->setParent(pane);
    tabs->setDrawBase(false);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs);
    layout->addWidget(frame);
    // The selected tab opens into the pane.
    tabs->raise();
    return pane;
}

}  // namespace tarn::editor
