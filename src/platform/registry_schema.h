// The layout of a registry database file, shared by the code that creates
// it and the code that checks it. docs/registry.md describes it.
#pragma once

#include <cstdint>

namespace tarn::platform {

// PRAGMA application_id of every registry file: "TRNR".
inline constexpr int64_t kRegistryApplicationId = 0x54524E52;
// PRAGMA user_version: the layout below.
inline constexpr int64_t kRegistrySchemaVersion = 1;

// The tables and indexes. A root key is the row whose id is its index + 1
// and whose parent is NULL; every other key has its parent's id.
inline constexpr const char* kRegistrySchema = R"sql(
CREATE TABLE keys (
    id     INTEGER PRIMARY KEY AUTOINCREMENT,
    parent INTEGER REFERENCES keys (id),
    name   BLOB NOT NULL,
    folded BLOB NOT NULL,
    UNIQUE (parent, folded)
);
CREATE TABLE key_values (
    id     INTEGER PRIMARY KEY,
    key    INTEGER NOT NULL REFERENCES keys (id) ON DELETE CASCADE,
    name   BLOB NOT NULL,
    folded BLOB NOT NULL,
    type   INTEGER NOT NULL,
    data   BLOB NOT NULL,
    UNIQUE (key, folded)
);
CREATE INDEX key_values_in_order ON key_values (key, id);
PRAGMA application_id = 1414680146;
PRAGMA user_version = 1;
)sql";

// The id of a root's row.
inline constexpr int64_t RootKeyId(int32_t root) { return root + 1; }

}  // namespace tarn::platform
