// What the dialogs of Run, Execute, Alert, Write to File, Registry Access
// and Registry Loop share: Tab visits the controls in the order they are
// shown, each mnemonic reaches its control, texts that are not UTF-8
// survive an OK without edits, and the tree view opens each of them.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <algorithm>
#include <map>

#include "commands/alert_cmd.h"
#include "commands/program_cmd.h"
#include "commands/reg_access_cmd.h"
#include "commands/reg_loop_cmd.h"
#include "commands/write_cmd.h"
#include "dialog_harness.h"
#include "editor/dialogs/alert_dlg.h"
#include "editor/dialogs/byte_edits.h"
#include "editor/dialogs/execute_dlg.h"
#include "editor/dialogs/reg_access_dlg.h"
#include "editor/dialogs/reg_loop_dlg.h"
#include "editor/dialogs/run_dlg.h"
#include "editor/dialogs/table_combo.h"
#include "editor/dialogs/variable_combo.h"
#include "editor/dialogs/variable_edit.h"
#include "editor/dialogs/write_dlg.h"
#include "editor_fixture.h"

namespace tarn::editor::test {
namespace {

// A dialog and its controls in the order they are shown, top to bottom
// and left to right, the OK and Cancel buttons last.
struct OpenedDialog {
    // Owns the controls below through Qt's parent chain, so their pointers are valid only as long
    // as this dialog lives.
    std::unique_ptr<CPropertyDialog> dialog;
    // Plain pointers that own nothing. The order matters: the Tab test compares it with the focus
    // chain, and the mnemonic test takes the first match from it.
    std::vector<QWidget*> controls;
};

// Takes the concrete dialog type and hands it on as the base type. The buttons are fetched before
// the move, which leaves the parameter empty.
template <typename Dialog>
OpenedDialog WithButtons(std::unique_ptr<Dialog> dialog, std::vector<QWidget*> controls) {
    controls.push_back(dialog->OkButton());
    controls.push_back(dialog->CancelButton());
    return {std::move(dialog), std::move(controls)};
}

struct DialogCase {
    const char* name;
    // A plain function pointer, which the table's lambdas can convert to because they capture
    // nothing. Each call builds a new dialog, so tests share no state.
    OpenedDialog (*open)(const DialogContext&);
};

const DialogCase kDialogs[] = {
    {"run",
     [](const DialogContext& c) {
         auto d = std::make_unique<CRunDlg>(CRunCmd(), c);
         // The list is built in a statement of its own: the order in which call arguments are
         // evaluated is not fixed, and d is null once it has been moved from.
         std::vector<QWidget*> controls{d->Command(), d->BrowseButton(), d->ContinueButton(),
                                        d->WaitButton(), d->Variable()};
         return WithButtons(std::move(d), controls);
     }},
    {"execute",
     [](const DialogContext& c) {
         auto d = std::make_unique<CExecuteDlg>(CExecuteCmd(), c);
         std::vector<QWidget*> controls{d->Script(), d->ContinueButton(), d->WaitButton(),
                                        d->Variable()};
         return WithButtons(std::move(d), controls);
     }},
    {"alert",
     [](const DialogContext& c) {
         auto d = std::make_unique<CAlertDlg>(CAlertCmd(), c);
         std::vector<QWidget*> controls{d->Title(),      d->Message(),  d->IconList(),
                                        d->ButtonList(), d->Variable(), d->AutoCancel()};
         return WithButtons(std::move(d), controls);
     }},
    {"write",
     [](const DialogContext& c) {
         auto d = std::make_unique<CWriteDlg>(CWriteCmd(), c);
         std::vector<QWidget*> controls{d->File(),         d->BrowseButton(), d->CreateButton(),
                                        d->AppendButton(), d->Message(),      d->Newline()};
         return WithButtons(std::move(d), controls);
     }},
    {"reg_access",
     [](const DialogContext& c) {
         CRegAccessCmd cmd;
         // The other cases open a default command; this one sets a mode and an action first, and
         // the control order below is checked for that state.
         cmd.mMode = 1;
         cmd.mAction = CRegAccessCmd::ACTION_GET;
         auto d = std::make_unique<CRegAccessDlg>(cmd, c);
         std::vector<QWidget*> controls{d->Tabs(),  d->Action(),       d->Root(),
                                        d->Key(),   d->ValueName(),    d->Type(),
                                        d->Value(), d->TypeVariable(), d->ValueVariable()};
         return WithButtons(std::move(d), controls);
     }},
    {"reg_loop",
     [](const DialogContext& c) {
         auto d = std::make_unique<CRegLoopDlg>(CRegLoopCmd(), c);
         std::vector<QWidget*> controls{d->Tabs(), d->Root(), d->Key(), d->SubKeys(),
                                        d->Variable()};
         return WithButtons(std::move(d), controls);
     }},
};

class SystemDialogTest : public PropertyDialogTest,
                         public ::testing::WithParamInterface<DialogCase> {};

TEST_P(SystemDialogTest, TabVisitsTheControlsInTheOrderTheyAreShown) {
    OpenedDialog opened = GetParam().open(Context());
    std::vector<QWidget*> visited;
    QWidget* widget = opened.dialog.get();
    // The focus chain is a ring through all widgets of the window, labels and inner edits
    // included. The walk starts at the dialog, keeps only the listed controls and ends when it is
    // back at the dialog. The chain does not depend on visibility or on the enabled state, so the
    // dialog need not be shown and disabled controls are checked too.
    do {
        widget = widget->nextInFocusChain();
        if (std::find(opened.controls.begin(), opened.controls.end(), widget) !=
            opened.controls.end()) {
            visited.push_back(widget);
        }
    } while (widget != opened.dialog.get());
    // Comparing whole vectors catches a wrong order as well as a control that is missing from the
    // chain.
    EXPECT_EQ(visited, opened.controls);
}

// The letter after a single '&', or 0.
QChar Mnemonic(const QString& text) {
    // Stops one short of the end, so text[i + 1] exists and a trailing '&' yields no letter.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // "&&" is Qt's way to show one ampersand, so both characters are skipped: "A && &B" gives
        // 'b', not '&'.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        // Lower case makes "&Name" and "re&name" share one entry in the map, as they share one
        // key.
        return text[i + 1].toLower();
    }
    return QChar();
}

// A label's letter reaches its control, a group's the first enabled control
// inside it; a letter that two of them share (the dialogs' own texts do so
// once) reaches each of them in turn.
TEST_P(SystemDialogTest, AltAndEachLetterReachTheLabelledControl) {
    OpenedDialog opened = GetParam().open(Context());
    // Qt delivers shortcuts and reports a focus widget only for the active window, so the dialog
    // has to be shown and activated before the key presses.
    ShowActive(*opened.dialog);
    // Maps each letter to the controls it should reach. More than one control under a letter means
    // the letter is shared.
    std::map<QChar, std::vector<QWidget*>> targets;
    for (QLabel* label : opened.dialog->findChildren<QLabel*>()) {
        const QChar letter = Mnemonic(label->text());
        if (letter.isNull()) continue;
        // A letter on a label without a buddy would lead nowhere. This is an EXPECT, so the
        // remaining labels are still checked.
        EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        // A disabled control cannot take the focus, so it is not expected to be reached.
        if (label->buddy() != nullptr && label->buddy()->isEnabled()) {
            targets[letter].push_back(label->buddy());
        }
    }
    for (QGroupBox* group : opened.dialog->findChildren<QGroupBox*>()) {
        const QChar letter = Mnemonic(group->title());
        if (letter.isNull()) continue;
        // The list is in display order, so the first match is the topmost enabled control in the
        // group. isAncestorOf also finds controls nested deeper than direct children.
        const auto first =
            std::find_if(opened.controls.begin(), opened.controls.end(), [group](QWidget* control) {
                return group->isAncestorOf(control) && control->isEnabled();
            });
        // Must stop the test here, because the end iterator is dereferenced on the next line.
        ASSERT_NE(first, opened.controls.end()) << group->title().toStdString();
        targets[letter].push_back(*first);
    }
    // Without this, a dialog with no letters at all would pass with the loop below never run.
    ASSERT_FALSE(targets.empty());
    for (const auto& [letter, controls] : targets) {
        std::vector<QWidget*> reached;
        // Qt moves on to the next holder of an ambiguous shortcut at each press, so a letter gets
        // as many presses as it has controls. With two sharing a letter, two presses must reach
        // each of them once; reaching the same one twice leaves a duplicate in the list and fails.
        for (size_t press = 0; press < controls.size(); ++press) {
            QTest::keySequence(opened.dialog.get(), QKeySequence(QStringLiteral("Alt+") + letter));
            QWidget* focused = QApplication::focusWidget();
            for (QWidget* control : controls) {
                // An editable combo box gives the focus to its edit.
                if (focused != nullptr &&
                    (focused == control || focused->parentWidget() == control)) {
                    reached.push_back(control);
                }
            }
        }
        // Which of the sharing controls comes first is not part of the check, so both lists are
        // sorted by address and compared as sets that keep duplicates.
        std::sort(reached.begin(), reached.end());
        std::vector<QWidget*> expected = controls;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reached, expected) << "Alt+" << QString(letter).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SystemDialogTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Texts that are not UTF-8 come back byte for byte from an OK without edits.

const BytesCase kBytesCases[] = {
    {"run",
     [](CVariableStore& variables) {
         CRunCmd cmd;
         cmd.mCommand = kLatin;
         // The suffix makes the two texts differ, so a field stored in the other's place would
         // show up. The other cases with several fields of this text do the same.
         cmd.mVariable = kLatin + "v";
         OkWithoutEdits(cmd, EditRun, variables);
         // Each pair holds what the command has after OK, then what it was given before.
         return StoredAndOriginal{{cmd.mCommand, kLatin}, {cmd.mVariable, kLatin + "v"}};
     }},
    {"execute",
     [](CVariableStore& variables) {
         CExecuteCmd cmd;
         cmd.mCommand = kLatinLines;
         OkWithoutEdits(cmd, EditExecute, variables);
         return StoredAndOriginal{{cmd.mCommand, kLatinLines}};
     }},
    {"alert",
     [](CVariableStore& variables) {
         CAlertCmd cmd;
         cmd.mTitle = kLatin;
         cmd.mMessage = kLatin + "m";
         OkWithoutEdits(cmd, EditAlert, variables);
         return StoredAndOriginal{{cmd.mTitle, kLatin}, {cmd.mMessage, kLatin + "m"}};
     }},
    {"write",
     [](CVariableStore& variables) {
         CWriteCmd cmd;
         cmd.mFile = kLatin;
         cmd.mMessage = kLatinLines;
         OkWithoutEdits(cmd, EditWrite, variables);
         return StoredAndOriginal{{cmd.mFile, kLatin}, {cmd.mMessage, kLatinLines}};
     }},
    {"reg_access",
     [](CVariableStore& variables) {
         CRegAccessCmd cmd;
         // Five fields get five different texts, by suffix, so a mix-up between the two variables
         // or between value and value name cannot go unnoticed.
         cmd.mItem = kLatin;
         cmd.mValueName = kLatin + "n";
         cmd.mValue = kLatin + "v";
         cmd.mValueVar = kLatin + "1";
         cmd.mTypeVar = kLatin + "2";
         OkWithoutEdits(cmd, EditRegAccess, variables);
         return StoredAndOriginal{{cmd.mItem, kLatin},
                                  {cmd.mValueName, kLatin + "n"},
                                  {cmd.mValue, kLatin + "v"},
                                  {cmd.mValueVar, kLatin + "1"},
                                  {cmd.mTypeVar, kLatin + "2"}};
     }},
    {"reg_loop",
     [](CVariableStore& variables) {
         CRegLoopCmd cmd;
         cmd.mKey = kLatin;
         cmd.mVariable = kLatin + "v";
         OkWithoutEdits(cmd, EditRegLoop, variables);
         return StoredAndOriginal{{cmd.mKey, kLatin}, {cmd.mVariable, kLatin + "v"}};
     }},
};

class SystemDialogBytesTest : public PropertyDialogTest,
                              public ::testing::WithParamInterface<BytesCase> {};

TEST_P(SystemDialogBytesTest, SurviveAnOkWithoutEdits) {
    // The loop keeps the returned temporary alive until it ends, so the pairs can be bound by
    // reference. EXPECT lets one run report each damaged field.
    for (const auto& [stored, original] : GetParam().run(variables)) EXPECT_EQ(stored, original);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SystemDialogBytesTest, ::testing::ValuesIn(kBytesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The tree view creates each command through its dialog.

struct InsertCase {
    const char* name;
    // Makes a new command for each run, since InsertCommand takes over the ownership.
    std::unique_ptr<CBaseCmd> (*make)();
    // Fills what OK requires, then presses OK.
    void (*fill)(CPropertyDialog*);
    // The text expected on the tree item after OK.
    const char* label;
};

// The make and fill of a row belong together: fill casts the dialog, unchecked, to the type that
// the row's command opens, so a mismatched pair is undefined behaviour. Execute fills nothing
// because OK accepts its defaults. The reg_loop row leaves the key empty, which its label shows as
// <<blank>>.
const InsertCase kInsertCases[] = {
    {"run", []() -> std::unique_ptr<CBaseCmd> { return std::make_unique<CRunCmd>(); },
     [](CPropertyDialog* d) { static_cast<CRunDlg*>(d)->Command()->setText("notepad.exe"); },
     "Run notepad.exe"},
    {"execute", []() -> std::unique_ptr<CBaseCmd> { return std::make_unique<CExecuteCmd>(); },
     [](CPropertyDialog*) {}, "Execute command script"},
    {"alert", []() -> std::unique_ptr<CBaseCmd> { return std::make_unique<CAlertCmd>(); },
     [](CPropertyDialog* d) { static_cast<CAlertDlg*>(d)->Message()->setText("Done"); },
     "Information: Done"},
    {"write", []() -> std::unique_ptr<CBaseCmd> { return std::make_unique<CWriteCmd>(); },
     [](CPropertyDialog* d) { static_cast<CWriteDlg*>(d)->File()->setText("/tmp/log"); },
     "Write to file /tmp/log"},
    {"reg_access", []() -> std::unique_ptr<CBaseCmd> { return std::make_unique<CRegAccessCmd>(); },
     [](CPropertyDialog* d) { static_cast<CRegAccessDlg*>(d)->Key()->setText("Software"); },
     "Create registry key HKEY_CLASSES_ROOT\\Software"},
    {"reg_loop", []() -> std::unique_ptr<CBaseCmd> { return std::make_unique<CRegLoopCmd>(); },
     [](CPropertyDialog* d) { static_cast<CRegLoopDlg*>(d)->Variable()->setEditText("key"); },
     "For all registry keys in HKEY_CLASSES_ROOT\\<<blank>>"},
};

class InsertSystemCommandTest : public EditorTest,
                                public ::testing::WithParamInterface<InsertCase> {};

TEST_P(InsertSystemCommandTest, OpensItsDialogFirstAndShowsTheLabel) {
    // Gives the tree a current item to insert at.
    Select("b");
    // Armed before the insert, which blocks in the dialog, and held in a local until the test
    // ends. The lambda needs no capture because GetParam is static.
    auto answer = AnswerModalOf<CPropertyDialog>([](CPropertyDialog* dialog) {
        GetParam().fill(dialog);
        // The fill functions only set fields; this click closes the dialog for each row.
        dialog->OkButton()->click();
    });
    ASSERT_TRUE(View().InsertCommand(GetParam().make(), true));
    // The new command becomes the current item, so its label can be read without searching for it.
    EXPECT_EQ(View().currentItem()->text(0), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Commands, InsertSystemCommandTest, ::testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarn::editor::test
