#pragma once
#include "support/TraceCapture.h"
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/AssetPath.h"
#include "platform/base/Trace.h"
#include "game/tomes/KnightRecord.h"
#include "platform/values/Value.h"

namespace gld::testing {

// A knight's record reduced to its field table: any field can be written, and reads give what
// was written (nothing for a field never written). The record's own rules do what the test
// gives them (nothing by default).
class FakeRecord : public ValueObject, public KnightRecord {
public:
    std::string className() const override { return "FakeRecord"; }
    std::vector<std::string> fieldNames() const override {
        std::vector<std::string> names;
        for (const auto& [k, v] : fields) names.push_back(k);
        return names;
    }
    std::optional<Value> getField(std::string_view name) const override {
        auto it = fields.find(std::string(name));
        if (it == fields.end()) return std::nullopt;
        return it->second;
    }
    bool setField(std::string_view name, const Value& v) override {
        fields[std::string(name)] = v;
        return true;
    }

    std::optional<Value> readField(std::string_view name) const override { return getField(name); }
    bool writeField(std::string_view name, const Value& v) override { return setField(name, v); }
    void chargeHunger(double amount) override {
        if (onHunger) onHunger(amount);
    }
    void chargeFatigue(double amount) override {
        if (onFatigue) onFatigue(amount);
    }
    void randomizeItems(bool doMax) override {
        if (onRandomizeItems) onRandomizeItems(*this, doMax);
    }
    void getCurrentStats(bool init) override {
        if (onGetCurrentStats) onGetCurrentStats(*this, init);
    }

    std::function<void(double)> onHunger, onFatigue;
    std::function<void(FakeRecord&, bool)> onRandomizeItems, onGetCurrentStats;

    Value operator[](const std::string& name) const {
        auto it = fields.find(name);
        return it == fields.end() ? Value() : it->second;
    }

    std::map<std::string, Value> fields;
};

using TraceCapture = ::TraceCapture;

// An asset folder of its own for the duration of a test; the game's assets come back after.
class TempAssetRoot {
public:
    explicit TempAssetRoot(const std::string& name) : previous_(assetRoot()) {
        dir_ = std::filesystem::temp_directory_path() / ("gld-tomes-time-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        setAssetRoot(dir_);
    }
    ~TempAssetRoot() {
        setAssetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    void write(const std::string& relative, const std::string& text) const {
        const auto path = dir_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

}  // namespace gld::testing
