// Texts that are not UTF-8 (a file written on Windows) come back byte for
// byte from an OK without edits, and so does everything else the dialog
// edits.
#include <QByteArray>
#include <QPushButton>
#include <QString>

#include "dialog_harness.h"
#include "dialog_table.h"

namespace tarn::editor::test {
namespace {

bool IsUtf8(const std::string& text) {
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

class DialogBytesTest : public PropertyDialogTest, public ::testing::WithParamInterface<DialogRow> {
  protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        subject = GetParam().make();
    }

    std::unique_ptr<PropertyRecord> subject;
};

// Otherwise the next test would show nothing about the texts left out.
TEST_P(DialogBytesTest, EveryTextOfTheRowIsNotUtf8) {
    for (const auto& [name, bytes] : Texts(*subject)) EXPECT_FALSE(IsUtf8(bytes)) << name;
}

TEST_P(DialogBytesTest, AnOkWithoutEditsKeepsEveryByte) {
    const auto texts = Texts(*subject);
    const std::string before = StoredBytes(*subject);
    auto answer =
        AnswerModalOf<PropertyDlg>([](PropertyDlg* dialog) { dialog->OkButton()->click(); });
    ASSERT_NE(GetParam().edit(*subject, Context()), 0);
    EXPECT_TRUE(ShownTexts().isEmpty());
    EXPECT_EQ(Texts(*subject), texts);
    EXPECT_EQ(StoredBytes(*subject), before) << "a number changed";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogBytesTest, ::testing::ValuesIn(DialogsWithARecord()),
                         RowName);

}  // namespace
}  // namespace tarn::editor::test
