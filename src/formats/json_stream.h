// A JSON text written as it is made, laid out as nlohmann's dump(2) lays
// out a document (two blanks of indent per level, "key": value), so that
// a streamed export has the bytes of one made from a document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace tarn {

// A key written as it stands: a short literal that is checked when compiled
// to need no escape, so that writing it is a copy of known size.
class JsonLiteral {
  public:
    static constexpr size_t kLongest = 64;

    template <size_t N>
    consteval JsonLiteral(const char (&text)[N]) : mText(text, N - 1) {
        if (mText.size() > kLongest) throw "a literal key must be short";
        for (const char byte : mText) {
            if (static_cast<unsigned char>(byte) < 0x20 || byte == '"' || byte == '\\') {
                throw "a literal key must need no escape";
            }
        }
    }
    constexpr std::string_view Text() const { return mText; }

  private:
    std::string_view mText;
};

class JsonStream {
  public:
    explicit JsonStream(std::ostream& out);
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    void OpenObject();
    // Starts the next member of the innermost object; its value follows.
    void Key(std::string_view key);
    void LiteralKey(JsonLiteral key) {
        char* out = StartMember();
        *out++ = '"';
        std::memcpy(out, key.Text().data(), key.Text().size());
        out += key.Text().size();
        *out++ = '"';
        EndKey(out);
    }
    void CloseObject();
    void OpenArray();
    // Starts the next element of the innermost array.
    void Element();
    void CloseArray();

    // `text` must be valid UTF-8.
    void String(std::string_view text);
    void Number(int64_t value);

    // Ends the text with a line break and hands the rest to the stream.
    void Finish();

  private:
    void Flush();
    void Open(char bracket);
    void NextItem();
    // The separator and indent of the next member, its key to follow; the
    // room left holds a literal key.
    char* StartMember();
    void EndKey(char* out) {
        *out++ = ':';
        *out++ = ' ';
        Done(out);
    }
    void Close(char bracket);
    char* Room();
    void Done(char* end) { mUsed = static_cast<size_t>(end - mBuffer.get()); }
    char* Indent(char* out);
    [[gnu::noinline]] char* LongIndent(char* out, size_t blanks);
    void PutEscaped(std::string_view piece);

    std::ostream& mOut;
    std::unique_ptr<char[]> mBuffer;
    size_t mUsed = 0;
    std::vector<uint8_t> mHasItems;  // per open object or array: 1 once it has one
};

}  // namespace tarn
