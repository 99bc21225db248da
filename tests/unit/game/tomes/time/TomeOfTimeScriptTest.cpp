/*
 * Drives the tomes the way a script does, through the roots and functions that
 * registerTomeOfTimeScript() puts in the script registry. Registry and clock are both global, so
 * the fixture empties them before and after each test. The tests follow values across that border:
 * which fields can be written, which arguments are refused, and whether objects keep their
 * identity.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TomeTestSupport.h"
#include "game/tomes/tomeOfTime.h"
#include "game/tomes/tomeOfZuvuzes.h"
#include "platform/script/ScriptArgumentError.h"
#include "platform/script/ScriptRegistry.h"

namespace gld {
namespace {

using testing::FakeRecord;

class ScriptedTomes : public ::testing::Test {
protected:
    void SetUp() override {
        tomeOfTime::reset();
        ScriptRegistry::instance().clear();
        registerTomeOfTimeScript();
    }
    void TearDown() override {
        ScriptRegistry::instance().clear();
        tomeOfTime::reset();
    }

    // Both helpers dereference the lookup at once, so the name must be registered.
    static Value root(const char* name) { return ScriptRegistry::instance().root(name)->get(); }
    static Value call(const char* name, std::vector<Value> args) {
        return (*ScriptRegistry::instance().function(name))(args);
    }
};

TEST_F(ScriptedTomes, TheClockIsReadAndSetByPathAndMovedByItsOwnCalls) {
    const Value clock = root("tomeOfTime");
    ASSERT_TRUE(clock.isRef());
    ASSERT_TRUE(clock.ref()->setField("currentHour", Value(23)));
    // A string is refused for a numeric field, and newDayHour refuses even a number: it can't be
    // set from a script.
    EXPECT_FALSE(clock.ref()->setField("currentHour", Value("late")));
    EXPECT_FALSE(clock.ref()->setField("newDayHour", Value(5)));
    ASSERT_TRUE(clock.ref()->setField("currentDay", Value(7)));
    // 23 + 1 reaches midnight, so the hour becomes 7 and weekday 7 goes round to 1.
    call("tomeOfTime.addHours", {Value(1)});
    EXPECT_EQ(clock.ref()->getField("currentHour")->toInt(), 7);
    EXPECT_EQ(clock.ref()->getField("currentDay")->toInt(), 1);
    EXPECT_EQ(clock.ref()->getField("timesOfDay")->at(11).toString(), "elevensies");
    EXPECT_THROW(call("tomeOfTime.addHours", {Value("two")}), ScriptArgumentError);

    // Any positive argument forces snow, weather 15, whatever its value. showWeather(true) then
    // fills snowEmitter, although this fixture installs no weather outlet.
    call("tomeOfTime.changeWeather", {Value(3)});
    call("tomeOfTime.showWeather", {Value(true)});
    EXPECT_EQ(clock.ref()->getField("snowEmitter")->get("particleType").toString(), "particleSnowStorm");
}

TEST_F(ScriptedTomes, LegendsTournamentsAndTablesAnswerScripts) {
    EXPECT_EQ(call("tomeOfZuvuzes.getTournament", {Value(16)}).get("tournamentStarsPrize").toInt(), 160);
    auto record = std::make_shared<FakeRecord>();
    const Value filled =
        call("tomeOfZuvuzes.getZuvuze", {Value(15), Value(std::static_pointer_cast<ValueObject>(record))});
    // The record passed in is filled in place and handed back as the same object, not as a copy.
    EXPECT_TRUE(filled.identical(Value(std::static_pointer_cast<ValueObject>(record))));
    EXPECT_EQ((*record)["baseWits"].toInt(), 74);
    // A number in place of the record must raise an argument error instead of being ignored.
    EXPECT_THROW(call("tomeOfZuvuzes.getZuvuze", {Value(1), Value(3)}), ScriptArgumentError);

    EXPECT_EQ(root("Achievements").get("RESURRECT").at(1).toString(), "Not Today, Death");
    EXPECT_EQ(root("Arenas").get("arenaNamesArray").at(6).toString(), "Devil's Pass");
    EXPECT_EQ(call("Arenas.useGloom", {Value(7)}).toInt(), 1);
    EXPECT_EQ(root("ProTips").get("NEARLY_THERE_DUELING").toInt(), 22);
}

}  // namespace
}  // namespace gld
