// A JSON text written as it is made, laid out as nlohmann's dump(2) lays
// out a document (two blanks of indent per level, "key": value), so that
// a streamed export has the bytes of one made from a document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>
#include <vector>

namespace tarn {

class JsonStream {
  public:
    explicit JsonStream(std::ostream& out);
    JsonStream(const JsonStream&) = delete;
    JsonStream& operator=(const JsonStream&) = delete;

    void OpenObject();
    // Starts the next member of the innermost object; its value follows.
    void Key(std::string_view key);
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
    void Close(char bracket);
    char* Room();
    void Done(char* end);
    char* Indent(char* out);
    void PutEscaped(std::string_view piece);

    std::ostream& mOut;
    std::unique_ptr<char[]> mBuffer;
    size_t mUsed = 0;
    std::vector<uint8_t> mHasItems;  // per open object or array: 1 once it has one
};

}  // namespace tarn
