// The typed reads and writes of the key-value store, the same on every platform: they sit on
// Find and Store, which each platform's storage implements.
#include "engine/store/KeyValueStore.h"

#include <climits>

namespace engine {

bool KeyValueStore::HasKey(const std::string& key) const { return Find(key).has_value(); }

std::optional<int> KeyValueStore::GetInt(const std::string& key) const {
    std::optional<StoredValue> value = Find(key);
    if (!value) return std::nullopt;
    const std::int64_t* number = std::get_if<std::int64_t>(&*value);
    if (!number || *number < INT_MIN || *number > INT_MAX) return std::nullopt;
    return static_cast<int>(*number);
}

std::optional<std::string> KeyValueStore::GetString(const std::string& key) const {
    std::optional<StoredValue> value = Find(key);
    if (!value) return std::nullopt;
    std::string* text = std::get_if<std::string>(&*value);
    if (!text) return std::nullopt;
    return std::move(*text);
}

KeyValueStore::StoredValue KeyValueStore::RawValue(const std::string& key) const { return Find(key).value_or(StoredValue()); }

void KeyValueStore::SetInt(const std::string& key, int value) { Apply({{key, StoredValue(std::int64_t{value})}}); }

void KeyValueStore::SetString(const std::string& key, std::string value) { Apply({{key, StoredValue(std::move(value))}}); }

void KeyValueStore::DeleteKey(const std::string& key) { Apply({{key, StoredValue()}}); }

} // namespace engine
