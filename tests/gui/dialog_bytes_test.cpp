// An OK without edits gives back every text byte for byte, whatever it
// holds (bytes that are not UTF-8, a no-break space, a lone CR or LF, more
// characters than an edit takes by default), and every other field as it
// was: in every property dialog and in the script's property sheet.
#include <QByteArray>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>

#include "dialog_harness.h"
#include "dialog_table.h"
#include "editor/script_properties_sheet.h"
#include "model/root_cmd.h"

namespace tarn::editor::test {
namespace {

bool IsUtf8(const std::string& text) {
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

std::unique_ptr<PropertyRecord> Root() {
    auto root = std::make_unique<CRootCmd>();
    root->mProgress.Caption = kLatin;
    root->mVersion.Version = kLatin + "v";
    root->mVersion.Description = kLatinLines;
    return root;
}

// The command dialogs and the sheet.
std::vector<DialogRow> Rows() {
    std::vector<DialogRow> rows = DialogsWithARecord();
    rows.push_back({"script_properties", Root, nullptr,
                    [](PropertyRecord& root, const DialogContext&) {
                        return ScriptPropertiesSheet::Edit(static_cast<CRootCmd&>(root), nullptr);
                    },
                    nullptr, "", NameRule::None, nullptr});
    return rows;
}

// What every text of the row's subject is made to hold; empty keeps the
// row's own texts, none of which is UTF-8.
struct TextCase {
    const char* name;
    std::string text;
};

inline void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

const std::string kLong(40'000, 'x');

const std::vector<TextCase> kTextCases = {
    {"windows_1252", ""},
    {"no_break_space_utf8",
     "No\xC2\xA0"
     "break"},
    {"no_break_space_1252",
     "No \xA0"
     "break"},
    {"lone_cr", "one\rtwo"},
    {"lone_lf", "one\ntwo"},
    {"crlf_and_lone_breaks", "\r\none\n\rtwo\r"},
    {"forty_thousand_characters", kLong},
    {"forty_thousand_with_1252", kLong + kLatinLines},
};

class TextSetter : public PropertyVisitor {
  public:
    explicit TextSetter(std::string text) : mText(std::move(text)) {}
    void Word(const char*, int32_t&) override {}
    void Text(const char*, std::string& value) override { value = mText; }
    void Record(const char*, PropertyRecord& value) override { value.VisitProperties(*this); }

  private:
    std::string mText;
};

class DialogBytesTest : public PropertyDialogTest,
                        public ::testing::WithParamInterface<std::tuple<DialogRow, TextCase>> {
  protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        const auto& [row, textCase] = GetParam();
        subject = row.make();
        if (!textCase.text.empty()) {
            TextSetter setter(textCase.text);
            subject->VisitProperties(setter);
        }
    }

    std::unique_ptr<PropertyRecord> subject;
};

TEST_P(DialogBytesTest, AnOkWithoutEditsKeepsEveryByte) {
    const auto texts = Texts(*subject);
    const std::string before = StoredBytes(*subject);
    auto answer = AnswerModalOf<QDialog>([](QDialog* dialog) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    ASSERT_NE(std::get<0>(GetParam()).edit(*subject, Context()), 0);
    EXPECT_TRUE(ShownTexts().isEmpty());
    EXPECT_EQ(Texts(*subject), texts);
    EXPECT_EQ(StoredBytes(*subject), before) << "a number changed";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogBytesTest,
                         ::testing::Combine(::testing::ValuesIn(Rows()),
                                            ::testing::ValuesIn(kTextCases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// Otherwise the Windows-1252 case would show nothing about the texts left
// out.
class RowTextsTest : public ::testing::TestWithParam<DialogRow> {};

TEST_P(RowTextsTest, EveryTextOfTheRowIsNotUtf8) {
    std::unique_ptr<PropertyRecord> subject = GetParam().make();
    for (const auto& [name, bytes] : Texts(*subject)) EXPECT_FALSE(IsUtf8(bytes)) << name;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, RowTextsTest, ::testing::ValuesIn(Rows()), RowName);

}  // namespace
}  // namespace tarn::editor::test
