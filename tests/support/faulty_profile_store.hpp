// A profile store in front of another that counts its write points (each
// transaction, and each write made outside one) and can make one of them
// fail, as a full disk or a lock would, or kill the process just before it,
// as a crash or a kill -9 would.
#pragma once

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "engine/profile_store.hpp"

class FaultyProfileStore final : public engine::ProfileStore {
public:
    enum class Fault { None, Fail, KillBefore };

    explicit FaultyProfileStore(engine::ProfileStore& inner) : inner_(inner) {}

    // Write points are counted from now on; `point` (from 1) gets the fault.
    void arm(Fault fault, int point) {
        fault_ = fault;
        point_ = point;
        points_ = 0;
        what_.clear();
    }
    int points() const { return points_; }
    // What each write point wrote, by its first key.
    const std::vector<std::string>& pointNames() const { return what_; }

    // A value held here (found out of range through this store) reads and
    // writes as the session's, as the store behind would do it.
    int getInt(const std::string& key) const override {
        if (auto held = heldNumber(key)) return static_cast<int>(*held);
        return inner_.getInt(key);
    }
    std::int64_t getInt64(const std::string& key) const override {
        if (auto held = heldNumber(key)) return *held;
        return inner_.getInt64(key);
    }
    std::string getString(const std::string& key) const override {
        if (auto held = heldText(key)) return *held;
        return inner_.getString(key);
    }
    bool hasKey(const std::string& key) const override { return inner_.hasKey(key); }
    std::vector<engine::ProfileEntry> entries() const override { return inner_.entries(); }
    std::string writeProblem() const override {
        return failed_ ? "Progress is not being saved: the disk is full" : inner_.writeProblem();
    }

    void setInt(const std::string& key, int value) override {
        if (!holdsNumber(key, value)) write(key, [&] { inner_.setInt(key, value); });
    }
    void setInt64(const std::string& key, std::int64_t value) override {
        if (!holdsNumber(key, value)) write(key, [&] { inner_.setInt64(key, value); });
    }
    void setString(const std::string& key, const std::string& value) override {
        if (!holdsText(key, value)) write(key, [&] { inner_.setString(key, value); });
    }

    bool transaction(const std::function<bool()>& change) override {
        if (depth_ > 0) return change();
        const bool faulty = startPoint("transaction");
        naming_ = true;
        ++depth_;
        bool ok = inner_.transaction([&] { return change() && !faulty; });
        --depth_;
        return ok;
    }

private:
    // Counts a write point; true when this one must fail.
    bool startPoint(const std::string& name) {
        ++points_;
        what_.push_back(name);
        if (points_ != point_) return false;
        if (fault_ == Fault::KillBefore) std::raise(SIGKILL);
        if (fault_ == Fault::Fail) failed_ = true;
        return fault_ == Fault::Fail;
    }
    void write(const std::string& key, const std::function<void()>& forward) {
        if (depth_ > 0) {
            if (naming_) what_.back() = key;
            naming_ = false;
            forward();
            return;
        }
        if (!startPoint(key)) forward();
    }

    engine::ProfileStore& inner_;
    Fault fault_ = Fault::None;
    int point_ = 0;
    int points_ = 0;
    int depth_ = 0;
    bool failed_ = false;
    bool naming_ = false;
    std::vector<std::string> what_;
};
