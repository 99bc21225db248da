// AMF3 encode and decode speed on data shaped like a knight's record: 230 fields (whole
// numbers, numbers, switches, texts, lists), inventories of item records and a horse record.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/storage/Amf3.h"
#include "platform/storage/Base64.h"
#include "platform/values/Json.h"

namespace {

// The index n shapes the values that vary, and knightRecord passes 0 to 39. For n = 7 the quantity
// is 7 % 5 = 2, the value 87.5 and the level 7. The description, category and effect are the same
// in every item, so the data has both repeated and distinct texts.
gld::Value itemRecord(int n) {
    gld::Value item = gld::Value::object();
    item.set("itemName", gld::Value("Potion of Mild Valour " + std::to_string(n)));
    item.set("itemDesc", gld::Value("Smells faintly of turnips and regret."));
    item.set("itemCategory", gld::Value("battle"));
    item.set("itemNum", gld::Value(n));
    item.set("currentQty", gld::Value(n % 5));
    item.set("maxQty", gld::Value(5));
    item.set("itemValue", gld::Value(12.5 * n));
    item.set("itemLevel", gld::Value(n % 50));
    item.set("effectType", gld::Value("strength"));
    item.set("effectAmount", gld::Value(3));
    item.set("effectDuration", gld::Value(4));
    item.set("isStackable", gld::Value(true));
    return item;
}

gld::Value knightRecord() {
    gld::Value rec = gld::Value::object();
    int field = 0;
    // One counter serves all the stems, so the suffix runs on from group to group: statValue0 to
    // statValue119, then ratioOf120, and so on up to inventoryOf228. Those 229 names and the horse
    // make the 230 fields.
    auto name = [&](const char* stem) { return std::string(stem) + std::to_string(field++); };
    // The values jump about within 0..999 instead of counting up: i = 27 gives 999 and i = 28
    // gives 1036 % 1000 = 36.
    for (int i = 0; i < 120; ++i) rec.set(name("statValue"), gld::Value(i * 37 % 1000));
    for (int i = 0; i < 40; ++i) rec.set(name("ratioOf"), gld::Value(i * 0.37));
    for (int i = 0; i < 30; ++i) rec.set(name("flagFor"), gld::Value(i % 3 == 0));
    for (int i = 0; i < 25; ++i) rec.set(name("textOf"), gld::Value("Sir Percival the " + std::to_string(i)));
    for (int i = 0; i < 9; ++i) {
        gld::Value ids = gld::Value::array();
        for (int k = 0; k < 12; ++k) ids.push(gld::Value(k * 3 + i));
        rec.set(name("listOf"), ids);
    }
    for (int i = 0; i < 5; ++i) {
        gld::Value inv = gld::Value::array();
        // i * 8 + k numbers the items 0 to 39 across the five inventories, so no two items share a
        // name.
        for (int k = 0; k < 8; ++k) inv.push(itemRecord(i * 8 + k));
        rec.set(name("inventoryOf"), inv);
    }
    gld::Value horse = gld::Value::object();
    horse.set("horseName", gld::Value("Bess"));
    horse.set("horseType", gld::Value("Charger"));
    horse.set("speed", gld::Value(20));
    horse.set("health", gld::Value(123.5));
    horse.set("hunger", gld::Value(100));
    rec.set("horse", horse);
    return rec;  // 230 fields
}

void BM_Amf3Encode(benchmark::State& state) {
    // Built before the timed loop, so the cost of making the record stays out of the result.
    const gld::Value rec = knightRecord();
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        gld::Amf3::encode(rec, buffer);
        benchmark::DoNotOptimize(buffer.data());
    }
    // Multiplies the size left by the last pass by the number of passes. This relies on each
    // encode leaving exactly one record in the reused buffer.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
    state.counters["record_bytes"] = static_cast<double>(buffer.size());
}
BENCHMARK(BM_Amf3Encode);

void BM_Amf3Decode(benchmark::State& state) {
    // Encoded once, outside the loop, so that only decoding is timed.
    const std::vector<std::uint8_t> bytes = gld::Amf3::encode(knightRecord());
    for (auto _ : state) {
        gld::Amf3::Decoded d = gld::Amf3::decode(bytes);
        benchmark::DoNotOptimize(d.value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Amf3Decode);

// A whole character save's encoding: the record, then its Base64 text.
void BM_CharacterSaveEncoding(benchmark::State& state) {
    const gld::Value rec = knightRecord();
    std::vector<std::uint8_t> buffer;
    for (auto _ : state) {
        gld::Amf3::encode(rec, buffer);
        std::string text = gld::Base64::encode(buffer);
        benchmark::DoNotOptimize(text.data());
    }
    // Counts the AMF3 bytes and not the longer Base64 text (4 characters for 3 bytes), so the rate
    // can be set beside that of BM_Amf3Encode.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}
BENCHMARK(BM_CharacterSaveEncoding);

void BM_JsonWrite(benchmark::State& state) {
    const gld::Value rec = knightRecord();
    std::size_t size = 0;
    for (auto _ : state) {
        std::string json = gld::toJson(rec);
        // The text dies at the end of each pass, so its size is kept outside the loop for the byte
        // count.
        size = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_JsonWrite);

}  // namespace

BENCHMARK_MAIN();
