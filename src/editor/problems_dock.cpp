/*
 * Shows a list of problems in a dock as a table, or a centred label when there are none. The model
 * reads its rows from ScriptProblems whenever the view asks, so the Changed signal has to reset
 * the model and choose the page again. A double click goes the other way, from the row through the
 * list to the command that the script view reveals. Dock and model keep references to the
 * ScriptProblems, which must outlive their use of it.
 */
#include "editor/problems_dock.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QTreeView>
#include <array>

#include "editor/script_problems.h"
#include "editor/script_view.h"
#include "editor/text_codec.h"

namespace tarn::editor {

namespace {

// The rows read the last check's list as it is; nothing is copied.
class ProblemModel : public QAbstractTableModel {
  public:
    ProblemModel(const ScriptProblems& problems, QObject* parent)
        : QAbstractTableModel(parent), mProblems(problems) {}

    // The data lives outside the model, so nothing happens between the two calls; they make the
    // view drop its indexes and read everything again.
    void Reset() {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        // Rows have no children: a tree view asks this for each row too, and a count there would
        // nest the list inside itself.
        return parent.isValid() ? 0 : static_cast<int>(mProblems.List().size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(kHeaders.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // The row is not checked here, so the list must not shrink without a reset.
        const Problem& problem = mProblems.List()[static_cast<size_t>(index.row())];
        switch (index.column()) {
            case 0:
                return QString::number(problem.index);
            case 1:
                return ToDisplay(problem.label);
            default:
                return ToDisplay(ProblemText(problem));
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return tr(kHeaders[static_cast<size_t>(section)]);
    }

  private:
    // The size of this array is the column count; a further header also needs its own case in
    // data().
    static constexpr std::array<const char*, 3> kHeaders{"Index", "Command", "Problem"};
    const ScriptProblems& mProblems;
};

}  // namespace

ProblemsDock::ProblemsDock(ScriptProblems& problems, CScriptView& view, QWidget* parent)
    : QDockWidget(tr("Problems"), parent),
      mProblems(problems),
      mView(view),
      mPages(new QStackedWidget(this)),
      mList(new QTreeView(mPages)),
      mNone(new QLabel(tr("No problems found"), mPages)) {
    setObjectName(QStringLiteral("ProblemsDock"));
    // The view does not take ownership of its model; the dock, as parent, deletes it.
    auto* model = new ProblemModel(problems, this);
    mList->setModel(model);
    mList->setRootIsDecorated(false);
    mList->setUniformRowHeights(true);
    mList->setAllColumnsShowFocus(true);
    // The index and the label as wide as their texts; the problem takes the rest.
    mList->header()->setStretchLastSection(true);
    // The header has these sections only once the model is set, so this must come after setModel.
    for (int column : {0, 1}) {
        mList->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    mNone->setAlignment(Qt::AlignCenter);
    mPages->addWidget(mList);
    mPages->addWidget(mNone);
    setWidget(mPages);
    connect(&problems, &ScriptProblems::Changed, model, &ProblemModel::Reset);
    connect(&problems, &ScriptProblems::Changed, this, &ProblemsDock::ShowListOrNone);
    // No signal has arrived yet, so the first page is chosen by hand.
    ShowListOrNone();
    connect(mList, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { SelectCommandOf(index.row()); });
}

void ProblemsDock::ShowListOrNone() {
    mPages->setCurrentWidget(mProblems.List().empty() ? static_cast<QWidget*>(mNone) : mList);
}

void ProblemsDock::SelectCommandOf(int row) {
    // A command of the list is only valid while no check waits.
    mProblems.Flush();
    const std::vector<Problem>& list = mProblems.List();
    // The row was taken before the flush, which can change the list: row 4 with three entries left
    // ends here.
    if (row < 0 || static_cast<size_t>(row) >= list.size()) return;
    if (mView.Reveal(*list[static_cast<size_t>(row)].command)) mView.setFocus();
}

}  // namespace tarn::editor
