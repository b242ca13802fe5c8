// The browser profile's promises, over a stand-in for window.localStorage: a
// reload reads what was written, a combined write is one replacement of the
// stored item, full or refused storage is reported for the banner while play
// goes on, and a stored profile the game cannot use is never written over.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform_log.hpp"
#include "platform/web/browser_storage.hpp"
#include "platform/web/web_profile_store.hpp"

namespace {

using platform::BrowserStorage;
using platform::WebProfileStore;

// The origin's storage, shared by every "tab" (store) opened on it.
struct Origin {
    std::map<std::string, std::string> items;
    // While set, reads and writes both answer Refused. Tests flip it before open() or in the
    // middle of a session, and the stored items stay as they were.
    bool refused = false;
    // FakeStorage::write counts the bytes of values, not of keys, so a test can set this to
    // stored().size() and leave no spare byte.
    std::size_t quota = 1 << 20;  // bytes of all items together
    // Counts successful writes alone: a refused or full one returns before the increment.
    int writes = 0;
};

// Holds no items itself. Each store gets its own FakeStorage, but all of them refer to one Origin,
// so a later store sees what an earlier one wrote. The Origin must outlive them.
class FakeStorage final : public BrowserStorage {
public:
    explicit FakeStorage(Origin& origin) : origin_(origin) {}
    Status read(const std::string& key, std::optional<std::string>& value) const override {
        if (origin_.refused) return Status::Refused;
        auto it = origin_.items.find(key);
        // A missing key is still Ok, with an empty optional. That keeps a first start apart from
        // refused storage, where value is left untouched.
        value = it == origin_.items.end() ? std::nullopt : std::optional(it->second);
        return Status::Ok;
    }
    Status write(const std::string& key, const std::string& value) override {
        if (origin_.refused) return Status::Refused;
        std::size_t used = value.size();
        // The value being replaced is not counted, since its bytes are given back. Rewriting an
        // item at the same length therefore fits even when the quota is exactly used up.
        for (const auto& [k, v] : origin_.items) used += k == key ? 0 : v.size();
        // Using the quota exactly is allowed; one byte more is Full, and the old value stays in
        // place.
        if (used > origin_.quota) return Status::Full;
        ++origin_.writes;
        origin_.items[key] = value;
        return Status::Ok;
    }
    // This text turns up in the banner messages that the tests compare.
    std::string where() const override { return "the test origin"; }

private:
    Origin& origin_;
};

class WebProfileStoreTest : public ::testing::Test {
protected:
    // Opening again after the earlier store is gone acts as a reload; opening while it is still
    // alive acts as a second tab.
    std::unique_ptr<WebProfileStore> open() {
        return std::make_unique<WebProfileStore>(std::make_unique<FakeStorage>(origin_), log_);
    }
    // The lookup with [] would create an empty item if none existed, which a later open() would
    // then read, so call this once something is stored.
    std::string stored() { return origin_.items[WebProfileStore::kItemKey]; }

    Origin origin_;
    platform::PlatformLog log_;
};

TEST_F(WebProfileStoreTest, AReloadReadsEveryWriteBackSortedByKey) {
    {
        // The inner scope destroys this store before the reload, so the values below can come from
        // the origin's item alone.
        auto store = open();
        store->setInt("career.level", 2);
        store->setInt("coins", -7);
        // The quotes and the newline have to survive being escaped inside the stored JSON, and the
        // value holds a two-byte UTF-8 character.
        store->setString("a \"quoted\" key/with\nnewline", "caf\xc3\xa9");
        store->setInt("coins", 2147483647);
        EXPECT_EQ(store->writeProblem(), "");
    }
    auto reloaded = open();
    EXPECT_EQ(reloaded->getInt("career.level"), 2);
    EXPECT_EQ(reloaded->getInt("coins"), 2147483647);
    EXPECT_EQ(reloaded->getString("a \"quoted\" key/with\nnewline"), "caf\xc3\xa9");
    EXPECT_FALSE(reloaded->hasKey("energy"));
    EXPECT_EQ(reloaded->getInt("energy"), 0);
    // A string read as a number, and a number as a string, read as empty.
    EXPECT_EQ(reloaded->getInt("a \"quoted\" key/with\nnewline"), 0);
    EXPECT_EQ(reloaded->getString("coins"), "");
    auto entries = reloaded->entries();
    // Four writes leave three entries, because the second write to coins replaced the first.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a \"quoted\" key/with\nnewline");
    EXPECT_TRUE(entries[0].isString);
    EXPECT_EQ(entries[1].key, "career.level");
    EXPECT_EQ(entries[2].key, "coins");
    EXPECT_EQ(entries[2].intValue, 2147483647);
}

TEST_F(WebProfileStoreTest, AGrantAndItsTransactionAreOneWriteOrNone) {
    auto store = open();
    store->setInt("coins", 100);
    // Taken after the first setInt, so the difference below belongs to setAll alone.
    const int before = origin_.writes;
    store->setAll({{"coins", false, 600, ""}, {"store.txn.42", true, 0, "granted"}});
    EXPECT_EQ(origin_.writes, before + 1);
    auto reloaded = open();
    EXPECT_EQ(reloaded->getInt("coins"), 600);
    EXPECT_EQ(reloaded->getString("store.txn.42"), "granted");

    // With no room for the item, neither half reaches the storage.
    origin_.quota = stored().size();
    store->setAll(
        {{"coins", false, 1100, ""}, {"store.txn.43", true, 0, "granted-with-longer-text"}});
    // A fresh store is asked because the first one still has the new values in its memory.
    auto afterFull = open();
    EXPECT_EQ(afterFull->getInt("coins"), 600);
    EXPECT_FALSE(afterFull->hasKey("store.txn.43"));
}

TEST_F(WebProfileStoreTest, FullStorageIsReportedPlayGoesOnAndTheNextWriteKeepsEverything) {
    auto store = open();
    store->setInt("coins", 5);
    origin_.quota = stored().size();
    store->setInt("career.level", 3);
    EXPECT_EQ(store->writeProblem(), "Progress is not being kept: the test origin is full");
    EXPECT_EQ(store->getInt("career.level"), 3);  // this session still has it
    EXPECT_FALSE(open()->hasKey("career.level"));

    origin_.quota = 1 << 20;
    // Writing coins stores the whole profile again, so the level that did not fit earlier is kept
    // too, without being set a second time.
    store->setInt("coins", 6);
    auto reloaded = open();
    EXPECT_EQ(reloaded->getInt("career.level"), 3);
    EXPECT_EQ(reloaded->getInt("coins"), 6);
}

TEST_F(WebProfileStoreTest, RefusedStoragePlaysFromMemoryAndSaysProgressIsNotKept) {
    origin_.refused = true;
    auto store = open();
    // The refusal is already known from opening, before any value is set.
    EXPECT_NE(store->writeProblem().find("Progress is not being kept: this browser does not let "
                                         "the game store data in the test origin"),
              std::string::npos)
        << store->writeProblem();
    store->setInt("coins", 9);
    EXPECT_EQ(store->getInt("coins"), 9);
    EXPECT_EQ(origin_.writes, 0);

    // Storage taken away while playing (the player clears site data).
    origin_.refused = false;
    // This store opens while storage works, so the later refusal gives the "stopped letting"
    // message instead of the one for storage refused from the start.
    auto playing = open();
    playing->setInt("coins", 1);
    origin_.refused = true;
    playing->setInt("coins", 2);
    EXPECT_NE(playing->writeProblem().find("stopped letting"), std::string::npos);
    EXPECT_EQ(playing->getInt("coins"), 2);
}

TEST_F(WebProfileStoreTest, ADamagedProfileIsCopiedAsideNeverOverAnEarlierCopy) {
    // After the first, each text is valid JSON of the wrong shape: a list at the top, no values, a
    // format given as text, and values given as a list.
    const std::string cases[] = {
        "{\"format\":1,\"values\":{\"coins\":{\"i\":5}",  // cut off mid-write
        "[1,2,3]",
        "{\"format\":1}",
        "{\"format\":\"1\",\"values\":{}}",
        "{\"format\":1,\"values\":[]}",
    };
    for (const std::string& damaged : cases) {
        SCOPED_TRACE(damaged);
        // Starts each case without the copies left by the one before.
        origin_ = Origin{};
        origin_.items[WebProfileStore::kItemKey] = damaged;
        auto first = open();
        const std::string aside = first->setAsideKey();
        ASSERT_NE(aside, "");
        EXPECT_EQ(origin_.items[aside], damaged);
        // Once the copy is made, the profile's own key is free to be written again, so there is
        // nothing to report.
        EXPECT_EQ(first->writeProblem(), "");
        first->setInt("coins", 1);
        EXPECT_EQ(open()->getInt("coins"), 1);

        // The same damage again within the second: a second copy, the first kept.
        origin_.items[WebProfileStore::kItemKey] = damaged;
        auto second = open();
        EXPECT_NE(second->setAsideKey(), aside);
        EXPECT_EQ(origin_.items[aside], damaged);
        EXPECT_EQ(origin_.items[second->setAsideKey()], damaged);
    }
}

TEST_F(WebProfileStoreTest, AProfileItCannotSetAsideOrReadIsLeftAsItIs) {
    struct Case {
        const char* name;
        std::string item;
        std::size_t quota;
        const char* problem;
    };
    const std::string damaged = "not json at all";
    const std::string newer = "{\"format\":2,\"values\":{\"coins\":{\"i\":5}}}";
    // In the first row the damaged text is 15 bytes and the quota 25; a copy beside it would need
    // 30. The second row has ample room, so the format number alone stops the writes.
    const Case cases[] = {
        {"no room for the copy", damaged, damaged.size() + 10, "could not be copied aside"},
        {"written by a newer game", newer, 1 << 20, "has format 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        origin_ = Origin{};
        origin_.items[WebProfileStore::kItemKey] = c.item;
        origin_.quota = c.quota;
        auto store = open();
        EXPECT_NE(store->writeProblem().find(c.problem), std::string::npos)
            << store->writeProblem();
        // Both ways of writing are tried: each must change the session's values and leave the
        // stored item byte for byte as it was.
        store->setInt("coins", 7);
        store->setAll({{"store.txn.1", true, 0, "granted"}});
        EXPECT_EQ(store->getInt("coins"), 7);
        EXPECT_EQ(stored(), c.item);
    }
}

TEST_F(WebProfileStoreTest, ASecondTabStopsKeepingRatherThanWriteOverTheOther) {
    auto first = open();
    first->setInt("career.level", 1);
    // Opened while the first store is alive, it loads level 1. Its write of level 4 then changes
    // the item without the first store's memory following.
    auto second = open();
    second->setInt("career.level", 4);
    first->setInt("coins", 3);  // would put level 1 back over the other tab's level 4
    EXPECT_NE(first->writeProblem().find("open in another tab"), std::string::npos);
    EXPECT_EQ(open()->getInt("career.level"), 4);
    EXPECT_FALSE(open()->hasKey("coins"));
    // The item is still the one this store wrote last, so it has nothing to report.
    EXPECT_EQ(second->writeProblem(), "");
}

// A value that cannot be read is held: kept as it is and never written over,
// while this session plays on with 0 for it.
TEST_F(WebProfileStoreTest, UnusableStoredValuesReadAsZeroAndAreNeverWrittenOver) {
    // Four kinds of unusable value: 4294967296 is 2^32, too big for a 32-bit int; "12" is text
    // where a number belongs; 7 is not wrapped in an object; coins is well formed but outside the
    // range asked for below.
    origin_.items[WebProfileStore::kItemKey] =
        "{\"format\":1,\"values\":{\"big\":{\"i\":4294967296},\"text\":{\"i\":\"12\"},"
        "\"odd\":7,\"coins\":{\"i\":3}}}";
    auto store = open();
    EXPECT_EQ(store->getInt("big"), 0);
    EXPECT_EQ(store->getInt("text"), 0);
    EXPECT_EQ(store->getInt("odd"), 0);
    // This has to come before the plain read: 3 lies outside 0 to 2, so the value is held from
    // here on and getInt gives 0 as well.
    EXPECT_EQ(store->getIntInRange("coins", 0, 2), 0);
    EXPECT_EQ(store->getInt("coins"), 0);
    store->setInt("coins", 2);
    store->setInt("text", 9);
    // A usable new key makes the store write the item again, which shows that the held values are
    // carried through a rewrite.
    store->setInt("fresh", 1);
    EXPECT_EQ(store->getInt("coins"), 2) << "the session's own value";
    for (const char* kept : {"\"big\":{\"i\":4294967296}", "\"text\":{\"i\":\"12\"}", "\"odd\":7",
                             "\"coins\":{\"i\":3}"})
        EXPECT_NE(stored().find(kept), std::string::npos) << kept << " in " << stored();
    EXPECT_NE(stored().find("\"fresh\":{\"i\":1}"), std::string::npos) << stored();
    EXPECT_EQ(store->writeProblem(), "");
}

}  // namespace
