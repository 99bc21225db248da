#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/FieldRecord.h"
#include "platform/values/Value.h"

namespace gld {

// One user of the social network, and the one process-wide friend list (absent until the first
// record is added and after clear()). Fields of other names are kept as extra fields. The list may
// also hold the signed-in user's own record (the me record, at most one).
class FacebookFriend : public FieldRecord<FacebookFriend> {
public:
    static const FieldTable<FacebookFriend>& fieldTable();
    using List = std::vector<std::shared_ptr<FacebookFriend>>;

    std::string id, name, first_name, last_name, email, gender, username, link, updated_time;
    Value hometown;
    std::int32_t timezone = 0;
    Value location;
    bool verified = false;
    std::string locale;
    bool installed = false;

    bool isMe() const { return isMe_; }
    // A declared field or an extra one; undefined when unset.
    Value get(std::string_view key) const;
    // Stores a declared field (false when the value does not fit it) or an extra one.
    bool set(std::string_view key, const Value& value);
    const std::map<std::string, Value, std::less<>>& extras() const { return extras_; }
    std::string toString() const;

    static void addFriendFromObject(const Value& data);
    static void processFromArray(const Value& data);
    static void addFriend(std::shared_ptr<FacebookFriend> f);
    static void addMe(std::shared_ptr<FacebookFriend> me);
    static std::shared_ptr<FacebookFriend> getMe();
    static std::shared_ptr<FacebookFriend> getFriendFromID(std::string_view facebook_id);
    // The list itself (nothing when absent), or a new list of the installed records that are not
    // the me record (empty when absent).
    static std::optional<List> getFriends(bool installs_only = false);
    static std::optional<std::vector<std::string>> getAllFriendIDs();
    // One plain object per record with its declared fields; an empty list when there is none.
    static Value to2DArray();
    static void clear();
    static bool listExists();
    // Lower-cased names compared code unit by code unit; a beginning sorts first.
    static bool friendSort(const FacebookFriend& a, const FacebookFriend& b);

private:
    static bool unset(const Value& v);
    static void sortList();
    bool isMe_ = false;
    std::map<std::string, Value, std::less<>> extras_;
};

}  // namespace gld
