/*
 * Makes a button that opens a path browser on an edit's text and puts the chosen path back;
 * cancelling leaves the edit alone.
 */
#include "editor/dialogs/browse_button.h"

#include <QLineEdit>
#include <QPushButton>

#include "editor/dialogs/path_browser.h"

namespace tarn::editor {

QPushButton* MakeBrowseButton(QLineEdit& edit, std::function<int32_t()> kind, QWidget* parent,
                              PathWriter write) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) * 3);
    // With the edit as context, the connection ends when the edit does, so the captured reference
    // is not used afterwards.
    QObject::connect(button, &QPushButton::clicked, &edit, [&edit, kind = std::move(kind), write] {
        QString text = edit.text();
        if (!CPathBrowser(kind()).Browse(text, edit.window())) return;
        edit.setText(write != nullptr ? write(text) : text);
    });
    return button;
}

}  // namespace tarn::editor
