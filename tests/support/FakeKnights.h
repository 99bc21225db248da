#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "game/tomes/KnightRecord.h"
#include "game/tomes/Knights.h"
#include "platform/values/Value.h"

namespace gld::testsupport {

// The player's record reduced to the answers a test gives for its fields; it takes no writes
// and ignores the record's own rules.
class AnsweringKnight : public KnightRecord {
public:
    using Answer = std::function<std::optional<Value>(std::string_view field)>;
    explicit AnsweringKnight(Answer answer) : answer_(std::move(answer)) {}

    std::optional<Value> readField(std::string_view name) const override { return answer_(name); }
    bool writeField(std::string_view, const Value&) override { return false; }
    void chargeHunger(double) override {}
    void chargeFatigue(double) override {}
    void randomizeItems(bool) override {}
    void getCurrentStats(bool) override {}

private:
    Answer answer_;
};

// A source of knights a test controls: its player (none by default) and its horses (none).
class FakeKnights : public Knights {
public:
    std::shared_ptr<KnightRecord> player() const override { return playerRecord; }
    std::shared_ptr<HorseObject> newHorse() const override { return horses ? horses() : nullptr; }

    std::shared_ptr<KnightRecord> playerRecord;
    std::function<std::shared_ptr<HorseObject>()> horses;
};

// Installs a source of knights for a scope and puts the one before back after.
class KnightsInstalled {
public:
    explicit KnightsInstalled(std::shared_ptr<const Knights> knights)
        : previous_(Knights::install(std::move(knights))) {}
    ~KnightsInstalled() { Knights::install(std::move(previous_)); }
    KnightsInstalled(const KnightsInstalled&) = delete;
    KnightsInstalled& operator=(const KnightsInstalled&) = delete;

private:
    std::shared_ptr<const Knights> previous_;
};

// A source whose player answers field reads with `answer`.
inline std::shared_ptr<FakeKnights> knightsAnswering(AnsweringKnight::Answer answer) {
    auto knights = std::make_shared<FakeKnights>();
    knights->playerRecord = std::make_shared<AnsweringKnight>(std::move(answer));
    return knights;
}

}  // namespace gld::testsupport
