// engine::KeyValueStore on the browser's own storage (localStorage): one storage entry per key,
// named "<store>/<key>", written as each set returns, so progress survives a reload. The SQLite
// handles of the class stay empty in this build. Values are kept as "i:<integer>" or "s:<text>";
// an entry of any other shape reads as no value, as a foreign value does on the desktop. Where
// storage is refused (private modes, a file: page in some browsers) or full, the store carries
// on in the page's memory and says so.
#include "engine/store/KeyValueStore.h"

#include <cerrno>
#include <cstdlib>

#include <emscripten/emscripten.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

EM_JS(int, web_kv_storage_works, (), {
    try {
        var probe = "runway-duel-probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, web_kv_get, (const char* key, int memory), {
    var name = UTF8ToString(key);
    var value = null;
    if (memory) {
        var store = Module.runwayMemoryStore || {};
        value = name in store ? store[name] : null;
    } else {
        try { value = window.localStorage.getItem(name); } catch (e) { value = null; }
    }
    if (value === null) return 0;
    var size = lengthBytesUTF8(value) + 1;
    var text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

EM_JS(int, web_kv_set, (const char* key, const char* value, int memory), {
    var name = UTF8ToString(key);
    var text = value ? UTF8ToString(value) : null;
    if (memory) {
        var store = Module.runwayMemoryStore = Module.runwayMemoryStore || {};
        if (text === null) delete store[name]; else store[name] = text;
        return 1;
    }
    try {
        if (text === null) window.localStorage.removeItem(name); else window.localStorage.setItem(name, text);
        return 1;
    } catch (e) {
        return 0;
    }
});

// Copies the store's saved entries into memory, for when storage stops taking writes.
EM_JS(void, web_kv_copy_to_memory, (const char* prefix), {
    var start = UTF8ToString(prefix);
    var store = Module.runwayMemoryStore = Module.runwayMemoryStore || {};
    try {
        for (var i = 0; i < window.localStorage.length; ++i) {
            var name = window.localStorage.key(i);
            if (name.indexOf(start) === 0) store[name] = window.localStorage.getItem(name);
        }
    } catch (e) {}
});

// The store's keys whose entries this store never writes, one a line.
EM_JS(char*, web_kv_foreign_keys, (const char* prefix), {
    var start = UTF8ToString(prefix);
    var found = [];
    try {
        for (var i = 0; i < window.localStorage.length; ++i) {
            var name = window.localStorage.key(i);
            if (name.indexOf(start) !== 0) continue;
            var value = window.localStorage.getItem(name);
            if (!/^(i:-?[0-9]{1,19}|s:[^]*)$/.test(value)) found.push(name.substring(start.length));
        }
    } catch (e) {}
    var joined = found.join("\n");
    var size = lengthBytesUTF8(joined) + 1;
    var text = _malloc(size);
    stringToUTF8(joined, text, size);
    return text;
});

int memoryStores = 0;

std::string TakeText(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

std::string Prefix(const std::filesystem::path& path) { return path.string() + "/"; }

} // namespace

void KeyValueStore::DbCloser::operator()(sqlite3*) const {}
void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt*) const {}

KeyValueStore::KeyValueStore(const std::filesystem::path& path) : path_(path) {
    if (!web_kv_storage_works()) {
        Log::Error(Subject() + ": this browser refuses its storage; keeping it in memory, nothing will be saved this run");
        return;
    }
    persistent_ = true;
    std::string foreign = TakeText(web_kv_foreign_keys(Prefix(path_).c_str()));
    for (size_t start = 0; start < foreign.size();) {
        size_t end = foreign.find('\n', start);
        if (end == std::string::npos) end = foreign.size();
        Log::Warning(Subject() + ": key '" + foreign.substr(start, end - start) +
                     "' holds a value this store never writes; it reads as no value");
        start = end + 1;
    }
}

KeyValueStore KeyValueStore::InMemory() {
    KeyValueStore store;
    store.path_ = ":memory:" + std::to_string(++memoryStores);
    return store;
}

std::optional<KeyValueStore::StoredValue> KeyValueStore::Find(const std::string& key) const {
    char* raw = web_kv_get((Prefix(path_) + key).c_str(), persistent_ ? 0 : 1);
    if (!raw) return std::nullopt;
    std::string text = TakeText(raw);
    if (text.rfind("s:", 0) == 0) return StoredValue(text.substr(2));
    if (text.rfind("i:", 0) == 0) {
        char* end = nullptr;
        errno = 0;
        const long long number = std::strtoll(text.c_str() + 2, &end, 10);
        if (errno == 0 && end != text.c_str() + 2 && *end == '\0') return StoredValue(std::int64_t{number});
    }
    return StoredValue();
}

void KeyValueStore::Store(const std::string& key, const StoredValue& value) {
    const std::string name = Prefix(path_) + key;
    std::string text;
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) text = "i:" + std::to_string(*number);
    if (const std::string* s = std::get_if<std::string>(&value)) text = "s:" + *s;
    const bool remove = std::holds_alternative<std::monostate>(value);
    auto write = [&] { return web_kv_set(name.c_str(), remove ? nullptr : text.c_str(), persistent_ ? 0 : 1) != 0; };
    if (write()) return;
    Log::Error(Subject() + ": cannot save key '" + key + "': the browser's storage refused it (full?)");
    SwitchToMemory();
    write();
}

// Keeps this run's values readable after storage stops taking writes.
void KeyValueStore::SwitchToMemory() {
    web_kv_copy_to_memory(Prefix(path_).c_str());
    persistent_ = false;
    Log::Error(Subject() + ": keeping it in memory from now on, later changes will not be saved");
}

std::string KeyValueStore::Subject() const { return "Key-value store " + path_.string(); }

} // namespace engine
