/*
 * Keeps the player's settings and knights on disk and moves them to and from the global registry.
 * The profile picks the store at each operation, named records for WEB and the file store
 * otherwise, and a fileForm flag carries that choice through the shared code. A knight is stored
 * as AMF3 bytes in Base64 inside his own record, while the index of saved knights travels with the
 * settings. Saving a knight therefore also saves and reloads the settings. Loading and deleting a
 * knight end in an event, the connection probe in a callback.
 */
#include "game/saves/amfPHP.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <set>
#include <system_error>
#include <utility>
#include <type_traits>
#include <variant>
#include <vector>

#include "game/characters/CharacterObject.h"
#include "game/core/GameProfile.h"
#include "game/core/GlobalVars.h"
#include "game/tomes/tomeOfTime.h"
#include "framework/Fetcher.h"
#include "framework/FrameworkServices.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Base64.h"
#include "platform/values/NumberFormat.h"

namespace gld {
namespace {

using G = GlobalVars;

// One member of the settings record and the GlobalVars field it mirrors.
struct SettingsMember {
    std::string_view name;
    std::variant<int*, double*, bool*, Value*> field;
    bool onRecords;  // written on the named records (the file form holds every member)
    bool readFromRecords;
};

// The settings record's members: the registry's kept fields, in the registry's order.
const std::vector<SettingsMember>& settingsTable() {
    static const std::vector<SettingsMember> t = [] {
        std::vector<SettingsMember> out;
        for (const GlobalVars::Field& f : G::fields()) {
            if (f.kept == G::Kept::No) continue;
            const bool onRecords = f.kept != G::Kept::FileFormOnly;
            // Three kinds come out of this: Always is written to and read from both stores,
            // FileFormOnly is left out of the named records, and any other kept value is written
            // there but not read back.
            const bool readFromRecords = f.kept == G::Kept::Always;
            std::visit(
                [&](auto* slot) {
                    using T = std::remove_pointer_t<decltype(slot)>;
                    // The visitor is compiled for each pointer type a registry field can hold; a
                    // type outside these four is traced at run time and left out of the table.
                    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
                                  std::is_same_v<T, Value>) {
                        out.push_back({f.name, slot, onRecords, readFromRecords});
                    } else {
                        Trace::line("amfPHP: GlobalVars." + std::string(f.name) + " cannot be kept in the settings");
                    }
                },
                f.slot);
        }
        return out;
    }();
    return t;
}

Value readMember(const SettingsMember& m) {
    return std::visit([](auto* field) { return Value(*field); }, m.field);
}

// An absent Boolean reads as false, an absent number as 0 and an absent or unusable index as an
// empty one; present values convert as the game's stores do.
void storeMember(const SettingsMember& m, const Value& v) {
    // One overload for each pointer type of the variant; a new type there does not compile until
    // it has one here.
    struct Store {
        const SettingsMember& m;
        const Value& v;
        void operator()(bool* f) const { *f = v.toBool(); }
        void operator()(int* f) const { *f = toInt32(v.toNumber()); }
        void operator()(double* f) const { *f = v.isUndefined() ? 0.0 : v.toNumber(); }
        void operator()(Value* f) const {
            if (v.isArray()) {
                *f = v;
                return;
            }
            if (!v.isUndefined())
                Trace::line("amfPHP: the settings record's " + std::string(m.name) + " is no list; it reads as empty");
            *f = Value::array();
        }
    };
    std::visit(Store{m, v}, m.field);
}

std::string idText(std::int64_t id) { return std::to_string(id); }

// The id of a stored knight's record from its file name ("GLDM_Char12" on the file store,
// "GLDM_Char12.record" on the named records); nothing for any other name.
std::optional<std::int64_t> storedCharacterID(const std::string& fileName, bool fileForm) {
    std::string_view n = fileName;
    if (n.substr(0, amfPHP::CHARACTER_RECORD.size()) != amfPHP::CHARACTER_RECORD) return std::nullopt;
    n.remove_prefix(amfPHP::CHARACTER_RECORD.size());
    if (!fileForm) {
        constexpr std::string_view kSuffix = ".record";
        // The <= also refuses a name with nothing between prefix and suffix, such as
        // "GLDM_Char.record".
        if (n.size() <= kSuffix.size() || n.substr(n.size() - kSuffix.size()) != kSuffix) return std::nullopt;
        n.remove_suffix(kSuffix.size());
    }
    // Decimal digits without leading zeros, at most eight of them.
    if (n.empty() || n.size() > 8 || n.front() == '0') return std::nullopt;
    // At most eight digits keep the value below 100000000, so it cannot overflow. For
    // "GLDM_Char12.record" the text left is "12": first 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
    std::int64_t id = 0;
    for (char c : n) {
        if (c < '0' || c > '9') return std::nullopt;
        id = id * 10 + (c - '0');
    }
    return id;
}

// A knight's name and level as the index shows them.
std::string textOf(const Value& v) {
    return v.isString() ? v.asString() : v.isNullish() ? std::string() : v.toString();
}

}  // namespace

// ---- Set-up ----

amfPHP::amfPHP(std::filesystem::path dataDirectory) : dir_(std::move(dataDirectory)), records_(dir_), files_(dir_) {}

amfPHP::~amfPHP() {
    // A probe still out is abandoned: its answer and its timer never reach a freed service.
    stopProbe();
}

// Points both stores at the new directory and forgets what was learnt about the old one: the block
// on settings writes and the list of unreadable knights. The globals stay as they are until the
// next load.
void amfPHP::setDataDirectory(std::filesystem::path dir) {
    dir_ = std::move(dir);
    records_ = RecordStore(dir_);
    files_ = FileStore(dir_);
    settingsWriteBlocked_ = false;
    unreadableUnlisted_.clear();
}

// Read from the global profile at each call, so a change of profile sends the next operation to
// the other store.
bool amfPHP::usesRecordStore() { return G::gameProfile == GameProfile::WEB; }

// Takes a double so that stored numbers can be tested before they are cast. NaN fails the first
// comparison: 0, -1, 2.5 and NaN are refused, whole numbers from 1 to kLastCharacterID pass.
bool amfPHP::validCharacterID(double id) {
    return id >= 1 && id <= static_cast<double>(kLastCharacterID) && std::floor(id) == id;
}

std::string amfPHP::characterRecordName(std::int64_t characterID) {
    return std::string(CHARACTER_RECORD) + idText(characterID);
}

std::filesystem::path amfPHP::settingsPath(bool fileForm) const {
    return fileForm ? files_.pathOf(SETTINGS_RECORD) : records_.pathOf(SETTINGS_RECORD);
}

// ---- Operations: each picks its store by the profile ----

void amfPHP::saveSettings() { usesRecordStore() ? saveSettingsWeb() : saveSettingsMobile(); }
void amfPHP::loadSettings() { usesRecordStore() ? loadSettingsWeb() : loadSettingsMobile(); }
void amfPHP::saveCharacter() { usesRecordStore() ? saveCharacterWeb() : saveCharacterMobile(); }

void amfPHP::loadCharacter(std::int64_t characterID) {
    usesRecordStore() ? loadCharacterWeb(characterID) : loadCharacterMobile(characterID);
}

void amfPHP::deleteCharacter(std::int64_t characterID) {
    usesRecordStore() ? deleteCharacterWeb(characterID) : deleteCharacterMobile(characterID);
}

void amfPHP::killCharacter() { G::myCharacterObject.reset(); }

// The opener is held weakly and may be absent, which is only traced. Exceptions from it stop here
// and do not reach the caller.
void amfPHP::doNavURL(const std::string& url, const std::string& targetPage) {
    const auto links = webLinks_.lock();
    if (!links) {
        Trace::line("amfPHP.doNavURL: no browser to open " + url);
        return;
    }
    try {
        links->open(url, targetPage);
    } catch (const std::exception& e) {
        Trace::line("amfPHP.doNavURL: opening " + url + " failed: " + e.what());
    } catch (...) {
        Trace::line("amfPHP.doNavURL: opening " + url + " failed");
    }
}

// ---- What the game never calls ----

void amfPHP::resetLocalRecords() {
    records_.remove(SETTINGS_RECORD);
    // Starts at 0, one below the lowest valid id, and ends at kLastResetCharacterID; only named
    // records are removed.
    for (std::int64_t id = 0; id <= kLastResetCharacterID; ++id) records_.remove(characterRecordName(id));
    G::mySavedCharacters = Value::array();
    G::characterIDCounter = 1;
    Trace::line("amfPHP: the local records have been reset");
}

// One probe runs at a time: a new call stops the old one, whose callback is replaced without being
// called. The request and a timer race, and the first to answer goes through probeAnswered(),
// which cancels the other.
void amfPHP::checkInternetConnection(std::function<void(bool)> done, std::string address) {
    stopProbe();
    probeDone_ = std::move(done);
    if (address.empty()) address = G::studioWebSiteLink;
    // The answer may come after this object has died, so it holds a weak reference and does
    // nothing if the lock fails. The service must be owned by a shared_ptr, or weak_from_this() is
    // empty and no answer arrives.
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    auto answer = [weak](bool connected) {
        if (auto self = std::static_pointer_cast<amfPHP>(weak.lock())) self->probeAnswered(connected);
    };
    if (!Fetcher::isHttp(address)) {
        // Answered on the next tick all the same, never inside the call.
        probeTimer_ = Loop::main().setTimeout(0, [answer] { answer(false); });
        return;
    }
    FetchOptions options;
    options.maxBytes = 64 * 1024;  // the answer's content does not matter
    probe_ = FrameworkServices::fetcher().fetch(address, options, nullptr, [answer](const FetchResult& r) {
        // A server that answers at all is reachable, whatever its status.
        answer(r.ok || r.status != 0);
    });
    probeTimer_ = Loop::main().setTimeout(kProbeTimeoutMs, [answer] { answer(false); });
}

// Can be called with nothing running. probeDone_ is left alone, because probeAnswered() still
// needs it after stopping.
void amfPHP::stopProbe() {
    if (probeTimer_) Loop::main().cancel(probeTimer_);
    probeTimer_ = 0;
    if (probe_) probe_->cancel();
    probe_.reset();
}

void amfPHP::probeAnswered(bool connected) {
    stopProbe();
    G::internetConnected = connected;
    // The callback is taken out of the member before it runs, so it may start a new check, which
    // sets probeDone_ again, without that being lost.
    if (std::function<void(bool)> done = std::exchange(probeDone_, nullptr)) done(connected);
}

void amfPHP::goToStudioSocialPage() { doNavURL(G::studioSocialPageLink, "_blank"); }

void amfPHP::goToDeveloperSocialPage() { doNavURL(G::developerSocialPageLink, "_blank"); }

// ---- The settings record ----

Value amfPHP::settingsMembers(bool fileForm) const {
    Value members = Value::object();
    ObjectData* d = members.objectData();
    d->members.reserve(settingsTable().size());
    for (const SettingsMember& m : settingsTable())
        if (fileForm || m.onRecords) d->members.emplace_back(std::string(m.name), readMember(m));
    return members;
}

// Writes straight over the globals: a member missing from stored is set to its zero or empty
// value, not left as it was, so callers must first make sure the record is usable.
void amfPHP::copySettingsIntoGlobals(const Value& stored, bool fileForm) const {
    for (const SettingsMember& m : settingsTable())
        if (fileForm || m.readFromRecords) storeMember(m, stored.get(m.name));
}

void amfPHP::setMasterVolume() const { AudioDevice::setMasterVolume(G::soundOn ? 1.0 : 0.0); }

// Both forms of saving write through here. Refusing while the block is set keeps a bad record that
// could not be kept aside from being overwritten; setDataDirectory() lifts the block.
bool amfPHP::writeSettings(const Value& members, bool fileForm) {
    if (settingsWriteBlocked_) {
        Trace::line("amfPHP: the settings were not written: the bad settings record in " + dir_.string() +
                    " could not be kept aside, so it is not replaced");
        return false;
    }
    const bool written =
        fileForm ? files_.writeValue(SETTINGS_RECORD, members) : records_.write(SETTINGS_RECORD, members);
    if (!written) Trace::line("amfPHP: the settings were not saved in " + dir_.string());
    return written;
}

void amfPHP::saveSettingsMobile() {
    const Value members = settingsMembers(true);
    setMasterVolume();
    writeSettings(members, true);
}

void amfPHP::saveSettingsWeb() {
    const Value members = settingsMembers(false);
    writeSettings(members, false);
    // Set whether or not the write succeeded, so the sound follows soundOn even when nothing could
    // be saved.
    setMasterVolume();
}

void amfPHP::loadSettingsMobile() {
    StoreResult r = files_.readValue(SETTINGS_RECORD);
    loadSettingsFrom(r.status, r.value, true);
}

void amfPHP::loadSettingsWeb() {
    StoreResult r = records_.read(SETTINGS_RECORD);
    loadSettingsFrom(r.status, r.value, false);
}

// Loads the record into the globals, or keeps the values already there. On both ways the index is
// tidied before listStoredCharacters() runs, which reads the first column of each row without
// checking that the row is a list.
void amfPHP::loadSettingsFrom(StoreStatus status, const Value& value, bool fileForm) {
    const bool decoded = status == StoreStatus::Ok;
    if (!decoded && status != StoreStatus::Missing && fileForm) Trace::line("attempted userSave load, failed");
    const Value stored = decoded ? value : Value::object();

    // The particle limit marks a usable record: present on the file store, present and non-zero
    // on the named records.
    const Value limit = stored.get("particlesMax");
    const bool accepted = !limit.isNullish() && (fileForm || limit.toNumber() != 0);
    if (accepted) {
        copySettingsIntoGlobals(stored, fileForm);
        tidySavedCharacters();
        // The repaired index stays in memory on this way; it reaches the disk when the settings
        // are next saved.
        listStoredCharacters(fileForm);
        return;
    }

    // A new record with the current values replaces a missing or bad one; a bad one is kept
    // aside first.
    if (status != StoreStatus::Missing) {
        // Must come before the save below, which would otherwise overwrite the bad record. If it
        // fails, the flag makes writeSettings() refuse.
        if (!keepBadSettingsAside(settingsPath(fileForm))) settingsWriteBlocked_ = true;
    }
    tidySavedCharacters();
    listStoredCharacters(fileForm);
    // Saved after the index has been rebuilt from the stored knights, so the new record lists
    // them.
    fileForm ? saveSettingsMobile() : saveSettingsWeb();
}

// Returns true when a new record may be written at this path: nothing is there, a copy was made,
// or the file was moved. Copying is tried first; a file that cannot be read or copied is renamed.
bool amfPHP::keepBadSettingsAside(const std::filesystem::path& file) {
    const AtomicFile::Read raw = AtomicFile::read(file, FileStore::kMaxFileBytes);
    if (raw.status == AtomicFile::Status::Missing) return true;
    if (raw.status == AtomicFile::Status::Ok) {
        if (auto copy = AtomicFile::keepAside(file, raw.bytes)) {
            Trace::line("amfPHP: the unusable settings record " + file.string() + " is kept as " + copy->string() +
                        "; a new one replaces it");
            return true;
        }
    }
    // It cannot be read (too large, no regular file) or copied: move it aside whole.
    for (int n = 1; n <= 1000; ++n) {
        std::filesystem::path aside = file;
        aside += ".bad-" + std::to_string(n);
        std::error_code ec;
        // A rename can replace a file that is already there, so a taken name is skipped: with
        // .bad-1 present, .bad-2 is tried. symlink_status does not follow links, so a dangling
        // link counts as taken too.
        if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) break;
        Trace::line("amfPHP: the unusable settings record " + file.string() + " is moved to " + aside.string() +
                    "; a new one replaces it");
        return true;
    }
    Trace::line("amfPHP: the unusable settings record " + file.string() +
                " could not be kept aside; it stays, and the settings are not saved this run");
    return false;
}

// ---- The saved-knights index ----

void amfPHP::tidySavedCharacters() {
    // Rebuilds the index as a new list, so that afterwards each row holds a valid id that no other
    // row has, a name, a level and a date. The first row of an id wins.
    Value& index = G::mySavedCharacters;
    const ArrayData* rows = index.arrayData();
    if (!rows) {
        index = Value::array();
        return;
    }
    Value tidy = Value::array();
    std::set<std::int64_t> seen;
    for (const Value& row : rows->dense) {
        if (row.isNullish()) continue;
        const double id = row.isArray() && row.length() > 0 ? row.at(0).toNumber() : std::nan("");
        if (!validCharacterID(id)) {
            Trace::line("amfPHP: an index row that names no knight was dropped: " + row.toString());
            continue;
        }
        const auto whole = static_cast<std::int64_t>(id);
        // insert() reports false for an id already seen: of rows 3, 5, 3 the last is dropped.
        if (!seen.insert(whole).second) {
            Trace::line("amfPHP: a second index row of knight " + idText(whole) + " was dropped");
            continue;
        }
        tidy.push(Value::array(
            {Value(whole), Value(textOf(row.at(1))), Value(toInt32(row.at(2).toNumber())), Value(textOf(row.at(3)))}));
    }
    // rows points into the old index, so that is replaced only after the loop is done.
    index = std::move(tidy);
}

// Updates the knight's row in place, keeping its position in the list, or appends a new one. The
// date is asked for at this call, also when listStoredCharacters() puts back a lost row.
void amfPHP::addSavedCharacterToArray(std::int64_t characterID, const std::string& characterName,
                                      std::int32_t characterLevel) {
    const std::string date = tomeOfTime::getSaveDateString();
    if (!G::mySavedCharacters.isArray()) G::mySavedCharacters = Value::array();
    for (Value& row : G::mySavedCharacters.arrayData()->dense) {
        if (!row.isArray() || row.length() == 0) continue;
        if (row.at(0).toNumber() != static_cast<double>(characterID)) continue;
        row.setAt(1, Value(characterName));
        row.setAt(2, Value(characterLevel));
        row.setAt(3, Value(date));
        return;
    }
    G::mySavedCharacters.push(
        Value::array({Value(characterID), Value(characterName), Value(characterLevel), Value(date)}));
}

// Removes the first matching row and stops, which is enough once tidySavedCharacters() has dropped
// duplicates. The change is in memory; nothing is written here.
bool amfPHP::removeSavedChacterFromArray(std::int64_t characterID) {
    ArrayData* rows = G::mySavedCharacters.arrayData();
    if (!rows) return false;
    for (auto it = rows->dense.begin(); it != rows->dense.end(); ++it) {
        if (!it->isArray() || it->length() == 0) continue;
        if (it->at(0).toNumber() != static_cast<double>(characterID)) continue;
        // erase() invalidates the iterator, so the loop must not go on after it.
        rows->dense.erase(it);
        return true;
    }
    return false;
}

// Compares the index with the record files in the directory: knights stored but not listed get
// their rows back, and the id counter is raised above the highest id seen in either. Rows without
// a record are left in place.
void amfPHP::listStoredCharacters(bool fileForm) {
    std::set<std::int64_t> listed;
    std::int64_t highest = 0;
    if (const ArrayData* rows = G::mySavedCharacters.arrayData()) {
        for (const Value& row : rows->dense) {
            const double id = row.at(0).toNumber();
            if (!validCharacterID(id)) continue;
            listed.insert(static_cast<std::int64_t>(id));
            highest = std::max(highest, static_cast<std::int64_t>(id));
        }
    }

    std::vector<std::int64_t> unlisted;
    std::error_code ec;
    // The error_code forms do not throw; a directory that is missing or cannot be read just ends
    // the scan.
    for (std::filesystem::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        const auto id = storedCharacterID(it->path().filename().string(), fileForm);
        if (!id) continue;
        highest = std::max(highest, *id);
        if (!listed.count(*id)) unlisted.push_back(*id);
    }
    // Directory order is unspecified; sorting makes lost rows come back in order of id.
    std::sort(unlisted.begin(), unlisted.end());

    for (std::int64_t id : unlisted) {
        // Keyed by store and id, so an unreadable record is tried and traced once and not at each
        // load of the settings, which also follows each knight saved.
        if (unreadableUnlisted_.count({fileForm, id})) continue;
        StoredCharacter stored = readCharacter(id, fileForm);
        if (stored.knight.isUndefined()) {
            unreadableUnlisted_.insert({fileForm, id});
            Trace::line("amfPHP: " + characterRecordName(id) + " is not listed and cannot be read (" + stored.problem +
                        "); it stays in storage, unlisted");
            continue;
        }
        addSavedCharacterToArray(id, textOf(stored.knight.get("characterName")),
                                 toInt32(stored.knight.get("characterLevel").toNumber()));
        Trace::line("amfPHP: knight " + idText(id) + " had lost his index row; it is back");
    }

    // A new knight's id must never be one that a stored knight holds.
    if (highest >= G::characterIDCounter && highest < kLastCharacterID) {
        // With highest at 12 and the counter at 12 or less, the counter becomes 13. Unreadable
        // records count towards highest too, so their ids are not given out again. At
        // kLastCharacterID there is no next id and the counter stays.
        Trace::line("amfPHP: the id counter stood at " + std::to_string(G::characterIDCounter) +
                    ", at or below stored knight " + idText(highest) + "; it moves on to " + idText(highest + 1));
        G::characterIDCounter = static_cast<int>(highest + 1);
    }
}

// ---- Knights ----

void amfPHP::saveCharacterMobile() { saveCharacterTo(true); }
void amfPHP::saveCharacterWeb() { saveCharacterTo(false); }

// The index row is touched only once the record is on disk, so a failed write does not leave a row
// with no knight behind it.
void amfPHP::saveCharacterTo(bool fileForm) {
    const std::shared_ptr<CharacterObject> knight = G::myCharacterObject;
    // A knight who lives through a tournament is saved only when it ends.
    if (!knight || (knight->tournamentInProgress && knight->isAlive)) return;
    const std::int64_t id = knight->characterID;
    if (!validCharacterID(static_cast<double>(id))) {
        Trace::line("amfPHP: knight \"" + knight->characterName + "\" has the id " + idText(id) +
                    ", which names no record; he was not saved");
        return;
    }

    Amf3::encode(knight->saveFields(), characterByteArray_);
    Value encoded(Base64::encode(characterByteArray_));
    const std::string name = characterRecordName(id);
    bool written = false;
    if (fileForm) {
        // A list with no dense part whose named part holds the two members.
        Value record = Value::array();
        record.set("characterID", Value(id));
        record.set("myCharacterObjectEncoded", std::move(encoded));
        written = files_.writeValue(name, record);
    } else {
        Value record = Value::object();
        record.set("characterID", Value(id));
        record.set("myCharacterObjectEncoded", std::move(encoded));
        written = records_.write(name, record);
    }
    if (!written) {
        Trace::line("amfPHP: knight " + idText(id) +
                    " was not saved; his index row and the settings stay as they were");
        return;
    }
    addSavedCharacterToArray(id, knight->characterName, knight->characterLevel);
    saveSettings();
    // Reading the settings back also runs the index through the tidying and the comparison with
    // the stored records.
    loadSettings();
}

// The outcome is in the result and no global is changed. On success knight and bytes are set;
// otherwise knight stays undefined and problem says why. status tells only how the store's read
// went, so it can be Ok with no knight.
amfPHP::StoredCharacter amfPHP::readCharacter(std::int64_t id, bool fileForm) {
    StoredCharacter s;
    const std::string name = characterRecordName(id);
    StoreResult r = fileForm ? files_.readValue(name) : records_.read(name);
    s.status = r.status;
    if (!r.ok()) {
        s.record = Value::object();
        s.problem = std::string("the record is ") + std::string(storeStatusName(r.status));
        return s;
    }
    s.record = std::move(r.value);

    const Value storedID = s.record.get("characterID");
    if (storedID.isNullish()) {
        s.problem = "the record holds no characterID";
        return s;
    }
    const Value text = s.record.get("myCharacterObjectEncoded");
    if (!text.isString()) {
        s.problem = "the record holds no encoded knight";
        return s;
    }
    std::vector<std::uint8_t> bytes = Base64::decode(text.asString());
    Amf3::Decoded d = Amf3::decode(bytes);
    if (!d) {
        s.problem = "the encoded knight does not decode (" + d.error + ")";
        return s;
    }
    // It must be a knight: a record of named members with a name and a level.
    const Value& knight = *d.value;
    if (!knight.isObject() && !knight.isArray()) {
        s.problem = "the encoded knight is no record";
        return s;
    }
    if (!knight.has("characterName") || !std::isfinite(knight.get("characterLevel").toNumber())) {
        s.problem = "the encoded knight has no name or level";
        return s;
    }
    // Moved only after the last check: the local knight refers to this same value and must not be
    // read from here on.
    s.knight = std::move(*d.value);
    s.bytes = std::move(bytes);
    return s;
}

void amfPHP::loadCharacterMobile(std::int64_t characterID) { loadCharacterFrom(characterID, true); }
void amfPHP::loadCharacterWeb(std::int64_t characterID) { loadCharacterFrom(characterID, false); }

// Each return comes after finishLoad(), so a listener hears the outcome of a bad id, an unreadable
// record and a failed restore as well as of a success.
void amfPHP::loadCharacterFrom(std::int64_t id, bool fileForm) {
    if (!validCharacterID(static_cast<double>(id))) {
        Trace::line("amfPHP.loadCharacter: " + idText(id) + " is no knight's id");
        finishLoad(false);
        return;
    }
    StoredCharacter stored = readCharacter(id, fileForm);
    if (stored.status == StoreStatus::Unreadable || stored.status == StoreStatus::Failed)
        Trace::line("attempted to load character " + idText(id) + ", failed");
    if (stored.knight.isUndefined()) {
        Trace::line("amfPHP.loadCharacter: knight " + idText(id) + " was not loaded: " + stored.problem);
        finishLoad(false);
        return;
    }
    characterByteArray_ = std::move(stored.bytes);

    // The new record makes itself the current knight and takes an id from the counter; should
    // restoring fail, the knight and the counter before it come back.
    const std::shared_ptr<CharacterObject> previous = G::myCharacterObject;
    const int previousCounter = G::characterIDCounter;
    try {
        const std::shared_ptr<CharacterObject> knight = CharacterObject::create(true, "Player", 1);
        knight->loadVariables(stored.knight);
        // The record's name decides: if record 12 holds id 7, the knight becomes 12, so his next
        // save goes back to the same record.
        if (knight->characterID != static_cast<std::uint32_t>(id)) {
            Trace::line("amfPHP.loadCharacter: record " + characterRecordName(id) + " held knight id " +
                        std::to_string(knight->characterID) + "; he keeps the record's id");
            knight->characterID = static_cast<std::uint32_t>(id);
        }
        G::myCharacterObject = knight;
    } catch (const std::exception& e) {
        G::myCharacterObject = previous;
        G::characterIDCounter = previousCounter;
        Trace::line("amfPHP.loadCharacter: knight " + idText(id) + " could not be restored: " + e.what());
        finishLoad(false);
        return;
    }
    finishLoad(true);
}

void amfPHP::finishLoad(bool success) { dispatchEventWith(std::string(LOAD_CHARACTER_FINISHED), true, Value(success)); }

void amfPHP::deleteCharacterMobile(std::int64_t characterID) { deleteCharacterFrom(characterID, true); }
void amfPHP::deleteCharacterWeb(std::int64_t characterID) { deleteCharacterFrom(characterID, false); }

void amfPHP::deleteCharacterFrom(std::int64_t id, bool fileForm) {
    if (validCharacterID(static_cast<double>(id))) {
        const std::string name = characterRecordName(id);
        // A named record counts as there when it holds a characterID.
        const bool exists =
            fileForm ? files_.exists(name) : !records_.read(name).value.get("characterID").isUndefined();
        if (exists) {
            // The row goes only if the record did; otherwise listStoredCharacters() would bring a
            // readable knight back at the next load of the settings.
            if (fileForm ? files_.remove(name) : records_.remove(name)) removeSavedChacterFromArray(id);
            else Trace::line("amfPHP.deleteCharacter: " + name + " could not be removed; it stays listed");
        } else {
            // A row whose record has gone would be listed for ever, and every load of it would
            // fail: it goes with the deletion the player asked for.
            Trace::line("amfPHP.deleteCharacter: " + name + " is missing; its row is removed");
            removeSavedChacterFromArray(id);
        }
    } else {
        Trace::line("amfPHP.deleteCharacter: " + idText(id) + " is no knight's id");
    }
    // Carries true in each case, also after a bad id or a failed removal: it tells that the call
    // is over, not that a record has gone.
    dispatchEventWith(std::string(DELETE_CHARACTER_FINISHED), true, Value(true));
}

}  // namespace gld
