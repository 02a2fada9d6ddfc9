/*
 * Makes a narrow button that opens a path browser on a given edit.
 */
#include "editor/dialogs/browse_button.h"

#include <QLineEdit>
#include <QPushButton>

#include "editor/dialogs/path_browser.h"

namespace tarn::editor {

QPushButton* MakeBrowseButton(QLineEdit& edit, std::function<int32_t()> kind, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) * 3);
    // The edit is the connection's context: when it is destroyed the connection goes too, so the
    // captured reference is not used afterwards.
    QObject::connect(button, &QPushButton::clicked, &edit,
                     [&edit, kind = std::move(kind)] { CPathBrowser(kind()).BrowseInto(edit); });
    return button;
}

}  // namespace tarn::editor
