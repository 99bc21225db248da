/*
 * Tests turning program arguments into options or an error text. Both overloads of parse return an
 * optional that is empty on failure, with the reason in the error string; the argc/argv form is
 * handed the program name first, while the list form takes the arguments alone. The cases cover
 * defaults, both ways of giving a value, number limits, and arguments that are no options.
 */
#include "platform/script/CommandLine.h"

#include <gtest/gtest.h>

namespace gld {
namespace {

TEST(CommandLine, Defaults) {
    std::string error;
    std::optional<CommandLine::Options> o = CommandLine::parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->seed);  // a windowed run picks its own
    EXPECT_EQ(o->windowWidth, 800);
    EXPECT_EQ(o->windowHeight, 600);
    EXPECT_TRUE(o->dataDir.empty());
    EXPECT_TRUE(o->script.empty());
    EXPECT_EQ(o->timeoutSeconds, 0);

    o = CommandLine::parse({"--headless"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->seed, 1u);  // headless runs are reproducible by default
}

TEST(CommandLine, EveryOption) {
    // Both spellings are mixed here: a value as the next argument, and a value after '=' as in
    // --script=s.txt.
    const char* argv[] = {"galdimere", "--headless", "--seed",   "7",        "--data-dir",   "/tmp/d", "--script=s.txt",
                          "--timeout", "2.5",        "--window", "1024x768", "--fullscreen", "--help", "--version"};
    std::string error;
    std::optional<CommandLine::Options> o = CommandLine::parse(static_cast<int>(std::size(argv)), argv, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->script, "s.txt");
    EXPECT_EQ(o->timeoutSeconds, 2.5);
    EXPECT_EQ(o->windowWidth, 1024);
    EXPECT_EQ(o->windowHeight, 768);
    EXPECT_TRUE(o->fullscreen);
    EXPECT_TRUE(o->help);
    EXPECT_TRUE(o->version);

    // The first seed is 2^64 - 1, the largest a 64-bit unsigned number holds, so it must be
    // accepted before the second one replaces it.
    o = CommandLine::parse({"--seed=18446744073709551615", "--seed", "0"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->seed, 0u);  // the last one counts
}

TEST(CommandLine, Errors) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A missing value and an unfit one are told apart: --seed at the end needs a value, whereas
    // --seed -1 takes the -1 as its value and then rejects it. 18446744073709551616 is 2^64, one
    // past the largest seed, and must fail instead of wrapping to 0.
    const Case cases[] = {
        {{"--fast"}, "unknown option --fast"},
        {{"-h"}, "unknown option -h"},
        {{"--record"}, "--record needs a value"},
        {{"--record="}, "--record wants a path"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "7x"}, "--seed wants a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed wants a whole number"},
        {{"--timeout", "0"}, "--timeout wants a number of seconds above 0"},
        {{"--timeout", "inf"}, "--timeout wants a number of seconds above 0"},
        {{"--timeout=soon"}, "--timeout wants a number of seconds above 0"},
        {{"--window", "1024"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "0x600"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "800x-6"}, "--window wants WIDTHxHEIGHT"},
        {{"--window", "99999x600"}, "--window wants WIDTHxHEIGHT"},
        {{"--script", ""}, "--script wants a path"},
        {{"--data-dir="}, "--data-dir wants a path"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error)) << c.args[0];
        // With position 0, rfind matches only at the start, so the message may go on after the
        // expected words.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(CommandLine, ArgumentsThatAreNoOptionsAreSetAside) {
    // Desktop launchers may pass a file or an address; the game starts all the same.
    std::string error;
    const auto o = CommandLine::parse({"/home/me/Desktop/notes.txt", "--seed", "3", "-", "file:///x"}, error);
    ASSERT_TRUE(o) << error;
    // The lone dash is set aside too, unlike -h, which is an unknown option. The 3 is not in the
    // list because --seed consumes it.
    EXPECT_EQ(o->ignored, (std::vector<std::string>{"/home/me/Desktop/notes.txt", "-", "file:///x"}));
    // The given flags tell an explicit choice from a default, which the value alone cannot:
    // --window 800x600 would look like no option at all.
    EXPECT_TRUE(o->seedGiven);
    EXPECT_FALSE(o->windowGiven);
    EXPECT_EQ(o->seed, 3u);
    const auto r = CommandLine::parse({"--record", "bug.txt", "--window=640x480"}, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->record, "bug.txt");
    EXPECT_TRUE(r->windowGiven);
    EXPECT_FALSE(r->seedGiven);
}

TEST(CommandLine, HelpNamesEveryOption) {
    const std::string help = CommandLine::helpText();
    for (const char* option : {"--headless", "--seed N", "--data-dir DIR", "--script FILE", "--timeout S",
                               "--window WxH", "--fullscreen", "--record FILE", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace gld
