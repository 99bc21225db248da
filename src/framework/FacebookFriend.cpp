/*
 * Keeps the process-wide friend list and the records in it. Plain objects come in through
 * processFromArray, which merges them one at a time by id and then sorts; ready-made records come
 * in through addFriend and addMe. Readers get shared pointers to the same records, so a change
 * made through one of them shows in the list. The list is absent until something is added and
 * again after clear. getAllFriendIDs and the unfiltered getFriends report that absence, while
 * to2DArray and the filtered getFriends answer with an empty list.
 */
#include "framework/FacebookFriend.h"

#include <algorithm>
#include <cctype>

#include "framework/StringTools.h"

namespace gld {
namespace {

std::optional<FacebookFriend::List>& list() {
    static std::optional<FacebookFriend::List> l;
    return l;
}

FacebookFriend::List& ensure() {
    if (!list()) list().emplace();
    return *list();
}

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so a char with its high bit
    // set has to pass through unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

const FieldTable<FacebookFriend>& FacebookFriend::fieldTable() {
    static const FieldTable<FacebookFriend> t = FieldTable<FacebookFriend>("FacebookFriend")
                                                    .field("id", &FacebookFriend::id)
                                                    .field("name", &FacebookFriend::name)
                                                    .field("first_name", &FacebookFriend::first_name)
                                                    .field("last_name", &FacebookFriend::last_name)
                                                    .field("email", &FacebookFriend::email)
                                                    .field("gender", &FacebookFriend::gender)
                                                    .field("username", &FacebookFriend::username)
                                                    .field("link", &FacebookFriend::link)
                                                    .field("updated_time", &FacebookFriend::updated_time)
                                                    .field("hometown", &FacebookFriend::hometown)
                                                    .field("timezone", &FacebookFriend::timezone)
                                                    .field("location", &FacebookFriend::location)
                                                    .field("verified", &FacebookFriend::verified)
                                                    .field("locale", &FacebookFriend::locale)
                                                    .field("installed", &FacebookFriend::installed);
    return t;
}

Value FacebookFriend::get(std::string_view key) const {
    if (std::optional<Value> v = getField(key)) return *v;
    auto it = extras_.find(key);
    return it == extras_.end() ? Value() : it->second;
}

// The table decides where a key goes, so a declared name never lands in extras_, even when its
// value does not fit.
bool FacebookFriend::set(std::string_view key, const Value& value) {
    if (fieldTable().find(key)) return setField(key, value);
    extras_[std::string(key)] = value;
    return true;
}

// Decides whether a merge may fill a field: null, undefined, "", 0 and false count as unset. A
// timezone of 0 can therefore be filled with 2, while a timezone of 2 stays.
bool FacebookFriend::unset(const Value& v) {
    if (v.isNullish()) return true;
    if (v.isString()) return v.asString().empty();
    if (v.isNumber()) return v.toNumber() == 0;
    if (v.isBool()) return !v.asBool();
    return false;
}

std::string FacebookFriend::toString() const { return StringTools::toString(*this); }

bool FacebookFriend::friendSort(const FacebookFriend& a, const FacebookFriend& b) {
    return lower(a.name) < lower(b.name);  // byte order: a beginning sorts first
}

// The sort is stable, so names that differ only in case, such as "Bob" and "bob", keep their
// earlier order.
void FacebookFriend::sortList() {
    if (list())
        std::stable_sort(list()->begin(), list()->end(),
                         [](const auto& a, const auto& b) { return friendSort(*a, *b); });
}

// Merges one plain object into the record with the same id, or appends a new record. A missing id
// becomes "", so all objects without one share a single record. The result is not sorted here;
// processFromArray does that once after its loop.
void FacebookFriend::addFriendFromObject(const Value& data) {
    List& l = ensure();
    const std::string fid = data.get("id").isNullish() ? std::string() : data.get("id").toString();
    std::shared_ptr<FacebookFriend> f;
    for (const auto& r : l)
        if (r->id == fid) {
            f = r;
            break;
        }
    const bool isNew = !f;
    if (isNew) f = std::make_shared<FacebookFriend>();
    f->id = fid;
    f->name = data.get("name").isNullish() ? std::string() : data.get("name").toString();
    // The flag is only ever raised here: a later object with installed false leaves an installed
    // record as it was.
    if (data.get("installed").isBool() && data.get("installed").asBool()) f->installed = true;
    if (const ObjectData* o = data.objectData()) {
        // Only unset fields are filled, so values from earlier objects win. The id and name were
        // assigned above and are normally skipped here. Undeclared members end up in extras_.
        for (const auto& [key, value] : o->members)
            if (unset(f->get(key))) f->set(key, value);
    }
    if (isNew) l.push_back(std::move(f));
}

void FacebookFriend::processFromArray(const Value& data) {
    // Returning before ensure() means that an empty answer does not create the list, and
    // listExists() stays false.
    if (!data.isArray() || data.length() == 0) return;
    for (std::size_t i = 0; i < data.length(); ++i) addFriendFromObject(data.at(i));
    sortList();
}

// Replaces rather than merges: a record with the same id is dropped with all its fields, the me
// record included.
void FacebookFriend::addFriend(std::shared_ptr<FacebookFriend> f) {
    if (!f) return;
    List& l = ensure();
    auto it = std::find_if(l.begin(), l.end(), [&](const auto& r) { return r->id == f->id; });
    if (it != l.end()) l.erase(it);
    l.push_back(std::move(f));
    sortList();
}

// Earlier me records are removed by their flag, not by id, which keeps at most one. The new one
// goes to the end and stays there until the next sort.
void FacebookFriend::addMe(std::shared_ptr<FacebookFriend> me) {
    if (!me) return;
    List& l = ensure();
    std::erase_if(l, [](const auto& r) { return r->isMe_; });
    me->isMe_ = true;
    l.push_back(std::move(me));
}

std::shared_ptr<FacebookFriend> FacebookFriend::getMe() {
    if (list())
        for (const auto& r : *list())
            if (r->isMe_) return r;
    return nullptr;
}

std::shared_ptr<FacebookFriend> FacebookFriend::getFriendFromID(std::string_view facebook_id) {
    if (list())
        for (const auto& r : *list())
            if (r->id == facebook_id) return r;
    return nullptr;
}

// The unfiltered form copies the vector, so adding to the result leaves the list alone. It
// includes the me record.
std::optional<FacebookFriend::List> FacebookFriend::getFriends(bool installs_only) {
    if (!installs_only) return list();
    List out;
    if (list())
        for (const auto& r : *list())
            if (r->installed && !r->isMe_) out.push_back(r);
    return out;
}

std::optional<std::vector<std::string>> FacebookFriend::getAllFriendIDs() {
    if (!list()) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& r : *list()) ids.push_back(r->id);
    return ids;
}

// Extra fields are left out, so each object has the same set of keys.
Value FacebookFriend::to2DArray() {
    Value out = Value::array();
    if (!list()) return out;
    const std::vector<std::string> names = fieldTable().fieldNames();
    for (const auto& r : *list()) {
        Value o = Value::object();
        for (const std::string& n : names) o.set(n, r->getField(n).value_or(Value()));
        out.push(o);
    }
    return out;
}

void FacebookFriend::clear() { list().reset(); }

bool FacebookFriend::listExists() { return list().has_value(); }

}  // namespace gld
