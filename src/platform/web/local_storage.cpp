#include "platform/web/local_storage.hpp"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "platform/web/web_profile_store.hpp"

namespace platform {

namespace {

// JavaScript bodies: clang-format would split === and !== and break the loader.
// clang-format off

// Reading window.localStorage throws where storage is turned off, so every
// access is guarded. The text read last waits in JS until it is copied out.
// Returns its length in UTF-8 bytes, -1 when absent, -2 when refused.
EM_JS(int, farm_storage_read, (const char* key), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        Module.farmStorageText = text;
        return text === null ? -1 : lengthBytesUTF8(text);
    } catch (e) {
        console.warn("farmstead: storage refused:", e);
        return -2;
    }
});

EM_JS(void, farm_storage_take, (char* out, int bytes), {
    stringToUTF8(Module.farmStorageText, out, bytes + 1);
    Module.farmStorageText = null;
});

// 0 stored, 1 the quota is full, 2 refused.
EM_JS(int, farm_storage_write, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 0;
    } catch (e) {
        console.warn("farmstead: storage write failed:", e);
        const full = e && (e.name === "QuotaExceededError" || e.code === 22);
        return full ? 1 : 2;
    }
});

EM_JS(int, farm_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 0;
    } catch (e) {
        return 2;
    }
});

// Every key as a JSON list, waiting in JS like a read item; its length, -2 when refused.
EM_JS(int, farm_storage_keys, (), {
    try {
        const keys = [];
        for (let i = 0; i < window.localStorage.length; i++) keys.push(window.localStorage.key(i));
        Module.farmStorageText = JSON.stringify(keys);
        return lengthBytesUTF8(Module.farmStorageText);
    } catch (e) {
        return -2;
    }
});

EM_JS(int, farm_storage_origin_length, (), { return lengthBytesUTF8(window.location.origin); });
EM_JS(void, farm_storage_origin, (char* out, int bytes),
      { stringToUTF8(window.location.origin, out, bytes + 1); });

// clang-format on

}  // namespace

BrowserStorage::Status LocalStorage::read(const std::string& key,
                                          std::optional<std::string>& value) const {
    const int bytes = farm_storage_read(key.c_str());
    if (bytes == -2) return Status::Refused;
    value.reset();
    if (bytes < 0) return Status::Ok;
    std::string text(static_cast<std::size_t>(bytes), '\0');
    farm_storage_take(text.data(), bytes);
    value = std::move(text);
    return Status::Ok;
}

BrowserStorage::Status LocalStorage::write(const std::string& key, const std::string& value) {
    switch (farm_storage_write(key.c_str(), value.c_str())) {
        case 0:
            return Status::Ok;
        case 1:
            return Status::Full;
        default:
            return Status::Refused;
    }
}

BrowserStorage::Status LocalStorage::remove(const std::string& key) {
    return farm_storage_remove(key.c_str()) == 0 ? Status::Ok : Status::Refused;
}

std::vector<std::string> LocalStorage::keys() const {
    const int bytes = farm_storage_keys();
    if (bytes < 0) return {};
    std::string text(static_cast<std::size_t>(bytes), '\0');
    farm_storage_take(text.data(), bytes);
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> out;
    if (!list.is_array()) return out;
    for (const auto& key : list)
        if (key.is_string()) out.push_back(key.get<std::string>());
    return out;
}

std::string LocalStorage::where() const {
    const int bytes = farm_storage_origin_length();
    std::string origin(static_cast<std::size_t>(bytes), '\0');
    farm_storage_origin(origin.data(), bytes);
    return "this browser's storage for " + origin;
}

std::unique_ptr<engine::ProfileStore> makeWebProfileStore(const PlatformLog& log) {
    return std::make_unique<WebProfileStore>(std::make_unique<LocalStorage>(), log);
}

}  // namespace platform
