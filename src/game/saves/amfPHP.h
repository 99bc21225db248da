#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/saves/WebLinks.h"
#include "platform/display/Sprite.h"
#include "platform/loop/TimerQueue.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/RecordStore.h"
#include "platform/storage/StoreResult.h"
#include "platform/values/Value.h"

namespace gld {

class FetchRequest;

// The save service: one settings record ("GLDM_Settings", which also holds the saved-knights
// index and the id counter) and one record per saved knight ("GLDM_Char" + id). It lives for the
// whole run as GlobalVars::amf and hangs under the display root, so that the events it sends
// ("LoadCharacterFinished" with true or false, "DeleteCharacterFinished" with true) bubble up to
// the stage. Both events are sent before the call that causes them returns.
//
// The store is chosen by the platform profile at every call: "web" (the desktop too) keeps named
// records ("<dir>/<name>.record", one AMF3 object of members each); every other profile keeps
// whole files ("<dir>/<name>", nothing but the AMF3 encoding of one value). A knight's record
// holds `characterID` and `myCharacterObjectEncoded`, the Base64 text of the AMF3 encoding of his
// CharacterObject (an anonymous object of its fields); on the file store the two are the named
// members of an otherwise empty list.
//
// Nothing stored is ever lost:
// - a record that cannot be read is treated as a missing one, but its bytes stay on disk: the
//   stores keep a copy beside a bad file, and a bad settings record is set aside before a new one
//   is written in its place (when it cannot be set aside, settings are not written this run);
// - a stored knight is decoded and checked before he becomes the current knight; a load that
//   fails leaves the current knight and the id counter as they were;
// - ids are checked to be whole numbers from 1 to 99,999,999 before they name a record;
// - every knight's record found in the data folder is listed: reading the settings gives a
//   knight whose index row was lost (a run killed between the two writes of a save) his row
//   back, and keeps the id counter above every stored id, so a new knight never takes the id of
//   a saved one (the knight's record skips the ids of listed knights when it takes one).
//
// Writes are atomic (temporary file, flush, rename), so a run killed at any moment leaves every
// record either as it was or as it was meant to be.
class amfPHP : public Sprite {
public:
    static constexpr std::string_view SETTINGS_RECORD = "GLDM_Settings";
    static constexpr std::string_view CHARACTER_RECORD = "GLDM_Char";
    static constexpr std::string_view LOAD_CHARACTER_FINISHED = "LoadCharacterFinished";
    static constexpr std::string_view DELETE_CHARACTER_FINISHED = "DeleteCharacterFinished";
    static constexpr std::int64_t kLastCharacterID = 99'999'999;

    // Stores in the data folder given (DataFolder decides which one the run uses).
    explicit amfPHP(std::filesystem::path dataDirectory);
    ~amfPHP() override;

    void setDataDirectory(std::filesystem::path dir);
    const std::filesystem::path& dataDirectory() const { return dir_; }

    // The browser doNavURL opens addresses in; while none is set (or it has gone), doNavURL
    // only traces.
    void setWebLinks(std::weak_ptr<WebLinks> links) { webLinks_ = std::move(links); }

    // ---- Operations ----

    // Writes the settings record from GlobalVars and sets the mixer's master volume: 1 with
    // soundOn, else 0.
    void saveSettings();
    // Reads the settings record into GlobalVars; a missing or bad one is replaced by a new one
    // holding GlobalVars' current values. Lists every stored knight (see above).
    void loadSettings();
    // Saves GlobalVars::myCharacterObject, updates his index row and rewrites the settings record.
    // Nothing is written without a knight, or while he lives through a tournament.
    void saveCharacter();
    // Makes the stored knight the current one; sends "LoadCharacterFinished" (true or false).
    void loadCharacter(std::int64_t characterID);
    // Removes a knight's record and index row (the row also when the record is already missing);
    // sends "DeleteCharacterFinished" (true). The shortened index is stored by the next
    // saveSettings.
    void deleteCharacter(std::int64_t characterID);
    // Clears the current knight.
    void killCharacter();
    // Opens the address through the web links; any error of the browser call is swallowed.
    void doNavURL(const std::string& url, const std::string& targetPage = "_self");

    // ---- What the service carries and the game never calls ----

    static constexpr std::int64_t kLastResetCharacterID = 100;
    static constexpr double kProbeTimeoutMs = 3000;

    // Clears the local-record store (the named records of the "web" profile): the settings record
    // and the knights' records 0 to 100 go, the saved-knights index is emptied and the id counter
    // set back to 1. The whole files of the phone profiles are left alone.
    void resetLocalRecords();
    // Asks whether the network answers: one request for `address` (the studio's web site,
    // GlobalVars::studioWebSiteLink, when empty) through the framework's fetcher. Any answer of
    // the server counts as connected; no answer within kProbeTimeoutMs of the loop's time, a
    // failure to connect or an address that is not http(s) counts as not. GlobalVars::
    // internetConnected takes the result, then `done` hears it, once, from a later tick: the call
    // itself never waits. A newer probe abandons an older one, whose `done` is then never called.
    void checkInternetConnection(std::function<void(bool)> done = nullptr, std::string address = {});
    bool probing() const { return probe_ != nullptr; }
    // The two fixed links to the studio's and its developer's social pages, through doNavURL in
    // a new window.
    void goToStudioSocialPage();
    void goToDeveloperSocialPage();

    // ---- The two stores' variants (the operations above pick one by profile) ----
    void saveSettingsWeb();
    void saveSettingsMobile();
    void loadSettingsWeb();
    void loadSettingsMobile();
    void saveCharacterWeb();
    void saveCharacterMobile();
    void loadCharacterWeb(std::int64_t characterID);
    void loadCharacterMobile(std::int64_t characterID);
    void deleteCharacterWeb(std::int64_t characterID);
    void deleteCharacterMobile(std::int64_t characterID);

    // ---- The saved-knights index (GlobalVars::mySavedCharacters, rows [id, name, level, date]) ----

    // Updates the first row of that id in place (name, level, today's save date), or appends one.
    void addSavedCharacterToArray(std::int64_t characterID, const std::string& characterName,
                                  std::int32_t characterLevel);
    // Removes the first row of that id; false when there is none.
    bool removeSavedChacterFromArray(std::int64_t characterID);

    // ---- Helpers ----

    // "GLDM_Char" + the id in decimal.
    static std::string characterRecordName(std::int64_t characterID);
    // A whole number from 1 to 99,999,999.
    static bool validCharacterID(double id);
    // True for the "web" profile (named records), false for every other (whole files).
    static bool usesRecordStore();

    // The buffer every character save encodes the knight into; replaced by every load.
    const std::vector<std::uint8_t>& characterByteArray() const { return characterByteArray_; }

    std::string className() const override { return "amfPHP"; }

private:
    // What reading a knight's record found.
    struct StoredCharacter {
        StoreStatus status = StoreStatus::Missing;
        Value record;                     // the record's members (no members when it could not be read)
        Value knight;                     // the decoded knight, when the record holds a usable one
        std::vector<std::uint8_t> bytes;  // the knight's encoding, when he is usable
        std::string problem;
    };

    std::filesystem::path settingsPath(bool fileForm) const;

    // Builds the settings record's members from GlobalVars (the file form also holds the
    // fantasy-stable switch).
    Value settingsMembers(bool fileForm) const;
    void copySettingsIntoGlobals(const Value& stored, bool fileForm) const;
    void setMasterVolume() const;

    void loadSettingsFrom(StoreStatus status, const Value& stored, bool fileForm);
    bool writeSettings(const Value& members, bool fileForm);

    // Writes the knight's record, then his index row and the settings.
    void saveCharacterTo(bool fileForm);
    StoredCharacter readCharacter(std::int64_t id, bool fileForm);
    void loadCharacterFrom(std::int64_t id, bool fileForm);
    void deleteCharacterFrom(std::int64_t id, bool fileForm);
    void finishLoad(bool success);

    // Makes sure the bytes of a settings record that is about to be replaced are kept.
    bool keepBadSettingsAside(const std::filesystem::path& file);
    // Cleans the index read from a settings record: rows that name no knight, and repeats, go.
    static void tidySavedCharacters();
    // Lists every stored knight the index lacks and keeps the counter above every stored id.
    void listStoredCharacters(bool fileForm);

    void probeAnswered(bool connected);
    // Cancels the probe still out and its timeout, if any.
    void stopProbe();

    std::filesystem::path dir_;
    std::weak_ptr<WebLinks> webLinks_;
    std::shared_ptr<FetchRequest> probe_;
    TimerId probeTimer_ = 0;
    std::function<void(bool)> probeDone_;
    RecordStore records_;
    FileStore files_;
    std::vector<std::uint8_t> characterByteArray_;
    // Set when a bad settings record could not be kept aside: it is then never overwritten.
    bool settingsWriteBlocked_ = false;
    // Unlisted knights' records found unreadable in this run, read (and reported) only once.
    std::set<std::pair<bool, std::int64_t>> unreadableUnlisted_;  // (file store, id)
};

// Registers the save service's operations for scripted play: amf.saveCharacter(),
// amf.loadCharacter(id), amf.deleteCharacter(id), amf.saveSettings(), amf.loadSettings(), each
// acting on GlobalVars::amf.
void registerSavesScript();

}  // namespace gld
