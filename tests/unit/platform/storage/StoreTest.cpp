/*
 * Runs RecordStore and FileStore against a real scratch folder and checks both what they return
 * and what is left on disk. The fixture makes a new folder for each test, put and fileBytes go
 * round the stores to plant or inspect raw files, and TraceLog captures the trace lines a failure
 * must produce. The later tests make saving hard: a file-size limit, odd nodes at the temporary
 * path, and a writer process killed at varying moments. Mount and Rider are small field-table
 * classes that carry a nested character record through AMF3, Base64 and the store.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/Trace.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/Base64.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/RecordStore.h"
#include "platform/values/FieldRecord.h"
#include "platform/values/Json.h"

namespace gld {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Owns one file descriptor (-1: none).
struct Fd {
    // Takes over the descriptor. A negative one, such as a failed open gives, is allowed and is
    // not closed.
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same number twice, and by then it could belong to another open file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    bool valid() const { return fd >= 0; }
    int get() const { return fd; }
    int fd;
};

// Collects trace lines for as long as it lives. Its sink only stores the lines and does not pass
// them on to the sink it replaced. Nested logs have to end in reverse order, or an older sink
// would be put back too early.
class TraceLog {
public:
    TraceLog() {
        // The sink captures this, so the object must stay where it is until the destructor has put
        // the old sink back.
        old_ = Trace::setSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~TraceLog() { Trace::setSink(old_); }
    // The text has to lie within a single trace line; a match is not joined across lines.
    bool mentions(std::string_view s) const {
        for (const auto& l : lines)
            if (l.find(s) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    Trace::Sink old_;
};

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/gld-store-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // The error code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // A file that cannot be opened gives an empty vector, so comparing with non-empty bytes also
    // proves that the file is there.
    static Bytes fileBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // Replaces any earlier content, since an ofstream opened this way truncates the file.
    static void put(const fs::path& p, const Bytes& b) {
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    // Only the counter differs between two calls, so a test can tell from it which of its saves it
    // is reading back.
    static Value settings(int counter) {
        Value v = Value::object();
        v.set("characterIDCounter", Value(counter));
        v.set("mySavedCharacters", Value::array({Value::array({Value(1), Value("Percival"), Value(3), Value("Mon")})}));
        v.set("soundVolume", Value(0.5));
        v.set("particlesMax", Value(200));
        return v;
    }
    fs::path dir;
};

TEST_F(StoreTest, ARecordReadsBackWithItsMembersInOrder) {
    RecordStore store(dir / "data");  // the folder is made on the first write
    EXPECT_EQ(store.read("GLDM_Settings").status, StoreStatus::Missing);
    // A missing record still comes with an object as its value, so a caller can look up members
    // without testing the status first.
    EXPECT_TRUE(store.read("GLDM_Settings").value.isObject());
    ASSERT_TRUE(store.write("GLDM_Settings", settings(4)));
    StoreResult r = store.read("GLDM_Settings");
    ASSERT_TRUE(r.ok());
    // Comparing JSON text rather than single members makes a change in member order fail the test
    // too.
    EXPECT_EQ(toJson(r.value), toJson(settings(4)));
    EXPECT_TRUE(store.exists("GLDM_Settings"));
    // The file is one anonymous AMF3 object of the members.
    Amf3::Decoded d = Amf3::decode(fileBytes(store.pathOf("GLDM_Settings")));
    ASSERT_TRUE(d && d.value->isObject());
    EXPECT_EQ(d.value->objectData()->className, "");
    EXPECT_TRUE(store.remove("GLDM_Settings"));
    EXPECT_FALSE(store.exists("GLDM_Settings"));
    // Removing counts as success when the record is absent afterwards, whether or not this call
    // deleted it.
    EXPECT_TRUE(store.remove("GLDM_Settings"));  // already gone
}

TEST_F(StoreTest, AcceptsAListWithNamedMembersAndIgnoresTrailingBytes) {
    RecordStore store(dir);
    Value rec = Value::array();
    rec.set("characterID", Value(12));
    rec.set("myCharacterObjectEncoded", Value("CgsB"));
    Bytes b = Amf3::encode(rec);
    // Two extra bytes after the complete value: the reader must stop at the end of the value and
    // not reject the file for what follows.
    b.insert(b.end(), {0xDE, 0xAD});
    put(store.pathOf("GLDM_Char12"), b);
    StoreResult r = store.read("GLDM_Char12");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(toJson(r.value), R"({"characterID":12,"myCharacterObjectEncoded":"CgsB"})");
}

TEST_F(StoreTest, NamesOutsideLettersDigitsAndUnderscoresAreRefused) {
    RecordStore records(dir);
    FileStore files(dir);
    // The names cover empty, dots, path separators, blanks, non-ASCII bytes, a hyphen and excess
    // length. The last needs its explicit length of 5, because without it the string would end at
    // the NUL and become the acceptable name "nul".
    const std::string bad[] = {
        "", "a.b", "../escape", "a b", "x/y", "caf\xC3\xA9", std::string(129, 'a'), "-", std::string("nul\0l", 5)};
    for (const std::string& name : bad) {
        // A new log for each name, so that a refusal traced for an earlier name cannot satisfy the
        // check for this one.
        TraceLog log;
        EXPECT_EQ(records.read(name).status, StoreStatus::Refused) << name;
        EXPECT_FALSE(records.write(name, settings(1))) << name;
        EXPECT_FALSE(records.remove(name)) << name;
        EXPECT_EQ(files.readValue(name).status, StoreStatus::Refused) << name;
        EXPECT_FALSE(files.writeValue(name, Value(1))) << name;
        EXPECT_TRUE(log.mentions("refused")) << name;
    }
    // 128 characters is the longest name accepted; the list above has 129 and is refused.
    EXPECT_TRUE(records.write(std::string(128, 'a'), settings(1)));
    EXPECT_TRUE(fs::is_empty(dir) == false);
    // This is where "../escape" would have landed if the name had been joined to the folder
    // unchecked.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.record"));
}

TEST_F(StoreTest, AnUndecodableRecordIsReportedAndKeptAside) {
    RecordStore store(dir);
    const fs::path file = store.pathOf("GLDM_Settings");
    const Bytes garbage = {0x0A, 0x0B, 0x01, 0x03, 'a'};  // cut short
    put(file, garbage);
    TraceLog log;
    StoreResult r = store.read("GLDM_Settings");
    EXPECT_EQ(r.status, StoreStatus::Unreadable);
    EXPECT_TRUE(r.value.isObject() && r.value.objectData()->members.empty());
    // Reading must not move or rewrite the damaged file: the copy is an addition, not a
    // replacement.
    EXPECT_EQ(fileBytes(file), garbage);  // the file stays as it was
    const fs::path copy = dir / "GLDM_Settings.record.bad-1";
    EXPECT_EQ(fileBytes(copy), garbage);
    EXPECT_TRUE(log.mentions(file.string()));
    EXPECT_TRUE(log.mentions(copy.string()));

    // Reading it again does not pile up copies; other bad bytes get a copy of their own.
    store.read("GLDM_Settings");
    // The second read met the same bytes that bad-1 already holds, so no new number was used.
    // Different bytes below do take the next one.
    EXPECT_FALSE(fs::exists(dir / "GLDM_Settings.record.bad-2"));
    put(file, {0x04});  // a whole value, but no record
    EXPECT_EQ(store.read("GLDM_Settings").status, StoreStatus::Unreadable);
    EXPECT_EQ(fileBytes(dir / "GLDM_Settings.record.bad-2"), Bytes{0x04});

    // The game then writes a new record; the copies stay.
    ASSERT_TRUE(store.write("GLDM_Settings", settings(1)));
    EXPECT_TRUE(store.read("GLDM_Settings").ok());
    // A successful save replaces the damaged record but leaves the numbered copies alone.
    EXPECT_EQ(fileBytes(copy), garbage);
}

TEST_F(StoreTest, WhatIsNoRecordFileFailsWithoutHanging) {
    RecordStore store(dir);
    fs::create_directories(store.pathOf("AFolder"));
    // A plain blocking open of a pipe for reading waits until some writer appears. None ever does
    // here, so a store that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo(store.pathOf("APipe").c_str(), 0600), 0);
    TraceLog log;
    EXPECT_EQ(store.read("AFolder").status, StoreStatus::Failed);
    EXPECT_EQ(store.read("APipe").status, StoreStatus::Failed);
    EXPECT_TRUE(log.mentions("not a regular file"));
}

TEST_F(StoreTest, AFailedWriteLeavesTheOldRecordWhole) {
    RecordStore store(dir);
    ASSERT_TRUE(store.write("GLDM_Settings", settings(1)));
    // A file-size limit below the record's size makes the write fail part-way.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process. With the signal ignored, the write call
    // returns an error instead, and that is the path under test.
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    tiny.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    TraceLog log;
    // The result is kept and checked only after the limit and the handler are restored, so that
    // the limit does not also hit files written by the checks or by later tests.
    const bool written = store.write("GLDM_Settings", settings(2));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_TRUE(log.mentions("GLDM_Settings was not written"));
    // Counter 1 is from the first save, so the failed second save did not touch the record.
    EXPECT_EQ(store.read("GLDM_Settings").value.get("characterIDCounter").asInt(), 1);
    // Nothing half-written stays behind.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// Whatever a stale or hostile node at "<record>.tmp" is, saving goes on (without hanging), every
// later save of the record works too, and the node itself is left as it was.
TEST_F(StoreTest, NoNodeAtTheTemporaryPathStopsASave) {
    // One kind of node to put at the temporary path. The plant function gets that path and a
    // second one outside the data folder for nodes that need a target; type is what symlink_status
    // must still report after the saves.
    struct Planted {
        const char* what;
        std::function<void(const fs::path& tmp, const fs::path& elsewhere)> plant;
        fs::file_type type;
    };
    const std::vector<Planted> cases = {
        {"a pipe", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"a folder", [](const fs::path& t, const fs::path&) { fs::create_directories(t / "inner"); },
         fs::file_type::directory},
        {"a link to another file",
         [](const fs::path& t, const fs::path& e) {
             put(e, {1, 2, 3});
             fs::create_symlink(e, t);
         },
         fs::file_type::symlink},
        {"a dangling link", [](const fs::path& t, const fs::path& e) { fs::create_symlink(e / "nowhere", t); },
         fs::file_type::symlink},
        {"a hard link to another file",
         [](const fs::path& t, const fs::path& e) {
             put(e, {1, 2, 3});
             fs::create_hard_link(e, t);
         },
         fs::file_type::regular},
        {"a stale temporary file", [](const fs::path& t, const fs::path&) { put(t, Bytes(5000, 7)); },
         fs::file_type::regular},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path data = dir / "data";
        const fs::path elsewhere = dir / "elsewhere";
        // Most planted nodes survive the saves by design, so both places are cleared before the
        // next case.
        fs::remove_all(data);
        fs::remove_all(elsewhere);
        fs::create_directories(data);
        RecordStore store(data);
        fs::path tmp = store.pathOf("GLDM_Settings");
        // The += on a path appends plain text without a separator, which gives "<record>.tmp"
        // beside the record.
        tmp += ".tmp";
        c.plant(tmp, elsewhere);
        // A pipe with a reader waiting must not be written into either.
        Fd reader(c.type == fs::file_type::fifo ? ::open(tmp.c_str(), O_RDONLY | O_NONBLOCK) : -1);
        ASSERT_TRUE(store.write("GLDM_Settings", settings(1)));
        // The second save meets whatever the first one left at the temporary path, so a save that
        // works only once is caught here.
        ASSERT_TRUE(store.write("GLDM_Settings", settings(2)));
        EXPECT_EQ(store.read("GLDM_Settings").value.get("characterIDCounter").asInt(), 2);
        // A stale file of ours is used and renamed away; every other node stays as it was.
        const bool stale = std::string(c.what) == "a stale temporary file";
        // symlink_status looks at the node itself. Following links would report the target's type
        // for a link, and not_found for a dangling one even though the link is still there.
        EXPECT_EQ(fs::symlink_status(tmp).type(), stale ? fs::file_type::not_found : c.type);
        // Only the cases that made a target file have one here. Its three bytes show that the save
        // did not write through the link.
        if (fs::is_regular_file(elsewhere)) {
            EXPECT_EQ(fileBytes(elsewhere), (Bytes{1, 2, 3}));
        }
        if (reader.valid()) {
            char b;
            // A read gives 0 when no writer has the pipe open and -1 when one has it open but sent
            // nothing. Only a delivered byte gives 1.
            EXPECT_LT(::read(reader.get(), &b, 1), 1);  // nothing came down the pipe
        }
        // No unique temporary is left behind.
        int entries = 0;
        for (const auto& e : fs::directory_iterator(data)) {
            (void)e;
            ++entries;
        }
        // Two entries are the record and the surviving planted node; one is the record alone,
        // after the stale file was renamed away. Going through symlink_status makes a dangling
        // link count as present.
        EXPECT_EQ(entries, fs::exists(fs::symlink_status(tmp)) ? 2 : 1);
    }
}

TEST_F(StoreTest, TheFileStoreHoldsOneValuePerFile) {
    FileStore store(dir);
    Value rec = Value::array();
    rec.set("characterID", Value(3));
    rec.set("myCharacterObjectEncoded", Value("abc"));
    ASSERT_TRUE(store.writeValue("GLDM_Char3", rec));
    // The file is exactly the encoded value, with no header or wrapper around it.
    EXPECT_EQ(store.readFile("GLDM_Char3").bytes, Amf3::encode(rec));  // nothing but the value
    StoreResult r = store.readValue("GLDM_Char3");
    ASSERT_TRUE(r.ok());
    // The value comes back as the array it was written as, with its named members intact.
    EXPECT_TRUE(r.value.isArray());
    EXPECT_EQ(r.value.get("characterID").asInt(), 3);
    EXPECT_EQ(store.readValue("GLDM_Char4").status, StoreStatus::Missing);

    put(store.pathOf("GLDM_Settings"), {0x0A});
    TraceLog log;
    EXPECT_EQ(store.readValue("GLDM_Settings").status, StoreStatus::Unreadable);
    // The copy is named after the file itself, so there is no ".record" part here as there is with
    // RecordStore.
    EXPECT_EQ(fileBytes(dir / "GLDM_Settings.bad-1"), Bytes{0x0A});
    EXPECT_EQ(fileBytes(store.pathOf("GLDM_Settings")), Bytes{0x0A});
    EXPECT_TRUE(store.remove("GLDM_Char3"));
    EXPECT_FALSE(store.exists("GLDM_Char3"));
}

class Mount : public FieldRecord<Mount> {
public:
    // The table is a function-local static, built on the first call and shared by all instances.
    // It holds member pointers rather than values, so one table serves every Mount.
    static const FieldTable<Mount>& fieldTable() {
        static const FieldTable<Mount> t =
            FieldTable<Mount>("Mount").field("mountName", &Mount::mountName).field("health", &Mount::health);
        return t;
    }
    std::string mountName = "Bess";
    double health = 100;
};

class Rider : public FieldRecord<Rider> {
public:
    // Mixes the kinds of member a record may have: signed and unsigned integers, a double,
    // strings, an optional, a list and a nested record held by pointer.
    static const FieldTable<Rider>& fieldTable() {
        static const FieldTable<Rider> t = FieldTable<Rider>("Rider")
                                               .field("riderID", &Rider::riderID)
                                               .field("riderName", &Rider::riderName)
                                               .field("nickname", &Rider::nickname)
                                               .field("gold", &Rider::gold)
                                               .field("skinColor", &Rider::skinColor)
                                               .field("hunger", &Rider::hunger)
                                               .list("items", &Rider::items)
                                               .field("mount", &Rider::mount);
        return t;
    }
    std::uint32_t riderID = 0;
    std::string riderName;
    // Left unset by the test, so that "no value" has to survive the trip and not come back as an
    // empty string.
    std::optional<std::string> nickname;
    std::int32_t gold = 0;
    std::uint32_t skinColor = 0;
    double hunger = 0;
    Value items = Value::array();
    std::shared_ptr<Mount> mount;
};

// The character record's path: fields, AMF3, Base64 inside the record, the store, and back.
TEST_F(StoreTest, ARecordClassSurvivesTheCharacterRecordPath) {
    Rider r;
    r.riderID = 12;
    r.riderName = "Percival";
    r.gold = -(1 << 30);        // outside 29 bits: travels as a double
    r.skinColor = 0xF0C090F0u;  // above 2^31
    r.hunger = 7.25;
    Value item = Value::object();
    item.set("itemName", Value("Draught"));
    item.set("currentQty", Value(2));
    // The null entry checks that an empty slot keeps its place in the list.
    r.items = Value::array({item, Value::null()});
    r.mount = std::make_shared<Mount>();
    // Differs from the default of 100, so a freshly made Mount that was never filled in would fail
    // the last check.
    r.mount->health = 123.5;

    Value record = Value::object();
    record.set("characterID", Value(r.riderID));
    // The fields are encoded to AMF3 bytes and then to Base64 text, so the record stores them as
    // an ordinary string. Reading undoes the two steps in reverse order.
    record.set("myCharacterObjectEncoded", Value(Base64::encode(Amf3::encode(r.saveFields()))));
    RecordStore store(dir);
    ASSERT_TRUE(store.write("GLDM_Char12", record));

    StoreResult read = store.read("GLDM_Char12");
    ASSERT_TRUE(read.ok());
    Amf3::Decoded knight = Amf3::decode(Base64::decode(read.value.get("myCharacterObjectEncoded").asString()));
    ASSERT_TRUE(knight) << knight.error;
    Rider back;
    ASSERT_TRUE(back.restoreFields(*knight));
    // Covers all the fields in the table at once; the checks after it look at the restored members
    // themselves.
    EXPECT_EQ(toJson(back.saveFields()), toJson(r.saveFields()));
    EXPECT_EQ(back.gold, -(1 << 30));
    EXPECT_EQ(back.skinColor, 0xF0C090F0u);
    EXPECT_FALSE(back.nickname);
    ASSERT_TRUE(back.mount);
    EXPECT_EQ(back.mount->health, 123.5);
}

// A writer killed at any moment leaves the old record or the new one, never half of one.
TEST_F(StoreTest, AKilledWriterNeverLeavesAHalfRecord) {
    // A fixed seed gives the same list of delays in each run, although where a kill lands in a
    // save still depends on the machine.
    std::mt19937 gen(11);
    // The folder is not cleared between rounds, so later rounds usually replace an existing record
    // and may meet a temporary file left by an earlier kill.
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never leaves its endless loop. It must not return into the test framework, or
        // two processes would go on running the remaining tests.
        if (child == 0) {
            Trace::setQuiet(true);
            RecordStore store(dir);
            for (int n = 1;; ++n) {
                // Every member holds n, and the record is large enough to take several writes.
                Value v = Value::object();
                v.set("n", Value(n));
                Value items = Value::array();
                for (int i = 0; i < 2000; ++i) items.push(Value(std::to_string(n) + ":" + std::to_string(i)));
                v.set("items", items);
                store.write("Knight", v);
            }
        }
        // Waits between 5 and 64 milliseconds, so that the kills fall at different points of the
        // repeated saves.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + gen() % 60));
        ::kill(child, SIGKILL);
        // The child is waited for before the folder is read, so no save is still in progress
        // during the checks.
        int status = 0;
        ::waitpid(child, &status, 0);

        RecordStore store(dir);
        StoreResult r = store.read("Knight");
        if (r.status == StoreStatus::Missing) continue;  // killed before the first write finished
        ASSERT_EQ(r.status, StoreStatus::Ok) << "round " << round;
        // Each item repeats the n of its own save: with n = 7, item 3 must be "7:3". A file mixed
        // from two saves would show another prefix, and a shortened one would miss the length of
        // 2000.
        const std::int64_t n = r.value.get("n").asInt();
        const Value items = r.value.get("items");
        ASSERT_EQ(items.length(), 2000u);
        for (std::size_t i = 0; i < items.length(); ++i)
            ASSERT_EQ(items.at(i).asString(), std::to_string(n) + ":" + std::to_string(i));
    }
}

}  // namespace
}  // namespace gld
