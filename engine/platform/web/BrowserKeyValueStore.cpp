// engine::KeyValueStore on the browser's own storage (localStorage): one storage entry per key,
// named "<store>/<key>", written as each set returns, so progress survives a reload. Storage
// writes one entry at a time, so the changes of one Apply first go whole into a journal entry,
// "<store>#journal", which the next start plays again when a closed page cut them short. The SQLite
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

// The JavaScript inside EM_JS is not C++: reflowing it breaks the page.
// clang-format off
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

// Changes staged one by one, then written together by web_kv_commit.
EM_JS(void, web_kv_stage, (const char* key, const char* value), {
    (Module.runwayStaged = Module.runwayStaged || []).push([UTF8ToString(key), value ? UTF8ToString(value) : null]);
});

// Writes the staged changes: through the journal when there are several, so that all of them land.
EM_JS(int, web_kv_commit, (const char* journal, int memory), {
    var changes = Module.runwayStaged || [];
    Module.runwayStaged = [];
    var apply = function(set, remove) {
        for (var i = 0; i < changes.length; ++i) {
            if (changes[i][1] === null) remove(changes[i][0]); else set(changes[i][0], changes[i][1]);
        }
    };
    if (memory) {
        var store = Module.runwayMemoryStore = Module.runwayMemoryStore || {};
        apply(function(name, text) { store[name] = text; }, function(name) { delete store[name]; });
        return 1;
    }
    var name = UTF8ToString(journal);
    try {
        if (changes.length > 1) window.localStorage.setItem(name, JSON.stringify(changes));
        apply(function(key, text) { window.localStorage.setItem(key, text); },
              function(key) { window.localStorage.removeItem(key); });
        window.localStorage.removeItem(name);
        return 1;
    } catch (e) {
        Module.runwayStaged = changes; // for the retry in memory
        return 0;
    }
});

// Plays a journal left by a page closed mid-write: 0 when there is none, 1 when it was played,
// -1 when it cannot be read (it is kept under "<journal>.damaged"), -2 when storage refused it.
EM_JS(int, web_kv_replay_journal, (const char* journal), {
    var name = UTF8ToString(journal);
    try {
        var text = window.localStorage.getItem(name);
        if (text === null) return 0;
        var changes = null;
        try { changes = JSON.parse(text); } catch (e) {}
        var valid = Array.isArray(changes) && changes.every(function(c) {
            return Array.isArray(c) && c.length === 2 && typeof c[0] === "string" &&
                   (c[1] === null || typeof c[1] === "string");
        });
        if (!valid) {
            window.localStorage.setItem(name + ".damaged", text);
            window.localStorage.removeItem(name);
            return -1;
        }
        for (var i = 0; i < changes.length; ++i) {
            if (changes[i][1] === null) window.localStorage.removeItem(changes[i][0]);
            else window.localStorage.setItem(changes[i][0], changes[i][1]);
        }
        window.localStorage.removeItem(name);
        return 1;
    } catch (e) {
        return -2;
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
// clang-format on

int memoryStores = 0;

std::string TakeText(char* text) {
    std::string result = text ? text : "";
    std::free(text);
    return result;
}

std::string Prefix(const std::filesystem::path& path) { return path.string() + "/"; }

// Outside the keys' names, so no key can be mistaken for it.
std::string JournalName(const std::filesystem::path& path) { return path.string() + "#journal"; }

// An entry's text as stored; nullopt removes the entry.
std::optional<std::string> EntryText(const KeyValueStore::StoredValue& value) {
    if (const std::int64_t* number = std::get_if<std::int64_t>(&value)) return "i:" + std::to_string(*number);
    if (const std::string* text = std::get_if<std::string>(&value)) return "s:" + *text;
    return std::nullopt;
}

} // namespace

void KeyValueStore::DbCloser::operator()(sqlite3*) const {}
void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt*) const {}

KeyValueStore::KeyValueStore(const std::filesystem::path& path) : path_(path) {
    if (!web_kv_storage_works()) {
        Log::Error(Subject() + ": this browser refuses its storage; keeping it in memory, nothing will be saved this run");
        return;
    }
    persistent_ = true;
    switch (web_kv_replay_journal(JournalName(path_).c_str())) {
    case 1: Log::Warning(Subject() + ": the last changes were cut short; finished them from the journal"); break;
    case -1:
        Log::Warning(Subject() + ": its journal cannot be read; kept it under '" + JournalName(path_) +
                     ".damaged' and carried on without it");
        break;
    case -2: Log::Error(Subject() + ": the browser refused to finish the journal's changes; it is kept for the next start"); break;
    default: break;
    }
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

void KeyValueStore::Apply(const std::vector<Change>& changes) {
    if (changes.empty()) return;
    auto commit = [&] {
        for (const Change& change : changes) {
            const std::optional<std::string> text = EntryText(change.value);
            web_kv_stage((Prefix(path_) + change.key).c_str(), text ? text->c_str() : nullptr);
        }
        return web_kv_commit(JournalName(path_).c_str(), persistent_ ? 0 : 1) != 0;
    };
    if (commit()) return;
    Log::Error(Subject() + ": cannot save key '" + changes.front().key + "'" + (changes.size() > 1 ? " and the rest" : "") +
               ": the browser's storage refused it (full?)");
    SwitchToMemory();
    web_kv_commit(JournalName(path_).c_str(), 1);
}

void KeyValueStore::CopyValue(const std::string& from, const std::string& to) {
    // The entry's text as it is, so one that cannot be read is kept as it was.
    char* raw = web_kv_get((Prefix(path_) + from).c_str(), persistent_ ? 0 : 1);
    if (!raw) return;
    const std::string text = TakeText(raw);
    const std::string name = Prefix(path_) + to;
    if (web_kv_set(name.c_str(), text.c_str(), persistent_ ? 0 : 1)) return;
    Log::Error(Subject() + ": cannot save a copy of key '" + from + "': the browser's storage refused it (full?)");
    SwitchToMemory();
    web_kv_set(name.c_str(), text.c_str(), 1);
}

// Keeps this run's values readable after storage stops taking writes.
void KeyValueStore::SwitchToMemory() {
    web_kv_copy_to_memory(Prefix(path_).c_str());
    persistent_ = false;
    Log::Error(Subject() + ": keeping it in memory from now on, later changes will not be saved");
}

std::string KeyValueStore::Subject() const { return "Key-value store " + path_.string(); }

} // namespace engine
