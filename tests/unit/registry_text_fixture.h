// A registry of its own for each .reg text test, with the export and the
// import at hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_text.h"
#include "registry_fixture.h"

namespace tarn::platform {

// For the messages of failed expectations.
inline void PrintTo(const RegistryImportError& error, std::ostream* out) {
    *out << "line " << error.line << ": " << error.message;
}

}  // namespace tarn::platform

namespace tarn::test {

class RegistryTextFixture : public RegistryFixture {
  protected:
    std::string Export(std::optional<std::string_view> key = std::nullopt) {
        platform::RegistryExport result = platform::ExportRegistryText(Store(), key);
        EXPECT_EQ(result.error, "");
        return result.text;
    }
    // An import that skips no line.
    std::optional<platform::RegistryImportError> Import(const std::string& text) {
        std::vector<platform::RegistryImportError> skipped;
        auto error = platform::ImportRegistryText(
            Store(), text, platform::RegistryImportRule::SkipBrokenLines, &skipped);
        EXPECT_EQ(skipped, std::vector<platform::RegistryImportError>{});
        return error;
    }
    // Empties the registry: both files go.
    void Wipe() {
        CloseStore();
        std::filesystem::remove(dir / "user.db");
        std::filesystem::remove(dir / "machine.db");
        Reopen();
    }
};

}  // namespace tarn::test
