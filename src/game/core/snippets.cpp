/*
 * Free helpers for random draws, text and number formatting, Value arrays, geometry and shaking a
 * display object. They are mostly independent; what they share is a draw watcher and a list of
 * running shakes, both function statics. randomBetween passes its results through the watcher.
 * shakeScreen puts an entry in the list and starts a loop timer, whose callback moves the target
 * and finally removes the entry.
 */
#include "game/core/snippets.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/core/GlobalVars.h"
#include "platform/base/Random.h"
#include "platform/base/Trace.h"
#include "platform/loop/Loop.h"
#include "platform/storage/Amf3.h"
#include "platform/values/NumberFormat.h"
#include "platform/values/ValueCompare.h"

namespace gld::snippets {

namespace {
DrawWatch& drawWatch() {
    static DrawWatch w;
    return w;
}
// Reports the bounds and the result when a watcher is set, and hands the result back unchanged so
// that it can wrap a return value.
int drawn(int lo, int hi, int result) {
    if (const DrawWatch& w = drawWatch()) w(lo, hi, result);
    return result;
}
}  // namespace

// Returns the previous watcher so that the caller can put it back; an empty one turns the
// reporting off.
DrawWatch watchDraws(DrawWatch watch) {
    DrawWatch old = std::move(drawWatch());
    drawWatch() = std::move(watch);
    return old;
}

int randomBetween(double min_num, double max_num) {
    const double lo = toInt32(min_num);
    const double hi = toInt32(max_num);
    // A scripted draw (the test seam of Random) stands in for the stream's.
    if (const std::optional<std::int64_t> q =
            Random::rules().takeQueued(static_cast<std::int64_t>(lo), static_cast<std::int64_t>(hi)))
        return drawn(static_cast<int>(lo), static_cast<int>(hi), static_cast<int>(*q));
    // Not reached for a scripted draw, which therefore takes no number from the stream here. With
    // bounds 1 and 6, u = 0.5 gives 1 + floor(0.5 * 6) = 4; the + 1 in the span makes the upper
    // bound reachable.
    const double u = Random::rules().nextDouble();
    // Exact in doubles: every term is below 2^33 in size.
    return drawn(static_cast<int>(lo), static_cast<int>(hi), static_cast<int>(lo + std::floor(u * (hi + 1 - lo))));
}

Value shuffleArray(Value arr) {
    Value out = Value::array();
    ArrayData* in = arr.arrayData();
    if (!in) return out;
    ArrayData* o = out.arrayData();
    o->dense.reserve(in->dense.size());
    while (!in->dense.empty()) {
        // One draw per element, the last one included, so shuffling n elements calls nextDouble n
        // times.
        const double u = Random::rules().nextDouble();
        const double n1 = static_cast<double>(in->dense.size() - 1);
        // Rounds and does not floor: with 5 elements left and u = 0.4, 1.6 gives index 2. Changing
        // this would change the order a given stream produces.
        const auto i = static_cast<std::size_t>(roundHalfUp(u * n1));
        o->dense.push_back(std::move(in->dense[i]));
        in->dense.erase(in->dense.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

namespace {

// Raises or lowers the first character: ASCII letters and the accented letters of Latin-1
// (two-byte UTF-8 sequences starting with 0xC3); other characters are left as they are.
std::string changeFirst(std::string_view word, bool upper) {
    std::string out(word);
    if (out.empty()) return out;
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative.
    unsigned char c = static_cast<unsigned char>(out[0]);
    if (c < 0x80) {
        if (upper && c >= 'a' && c <= 'z') out[0] = static_cast<char>(c - 32);
        if (!upper && c >= 'A' && c <= 'Z') out[0] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && out.size() > 1) {
        // U+00C0..U+00DE and U+00E0..U+00FE, without the multiplication and division signs.
        unsigned char d = static_cast<unsigned char>(out[1]);
        // Only the second byte changes: é (C3 A9) becomes É (C3 89). ÿ, at BF, is outside the
        // range because its capital is not in Latin-1.
        if (upper && d >= 0xA0 && d <= 0xBE && d != 0xB7) out[1] = static_cast<char>(d - 0x20);
        if (!upper && d >= 0x80 && d <= 0x9E && d != 0x97) out[1] = static_cast<char>(d + 0x20);
    }
    return out;
}

}  // namespace

std::string firstToUpper(std::string_view word) { return changeFirst(word, true); }
std::string firstToLower(std::string_view word) { return changeFirst(word, false); }
// Null and undefined give an empty string and not their text form.
std::string firstToUpper(const Value& word) {
    return word.isNullish() ? std::string() : changeFirst(word.toString(), true);
}
std::string firstToLower(const Value& word) {
    return word.isNullish() ? std::string() : changeFirst(word.toString(), false);
}

// The decimals are kept only while the whole part has at most three digits: 999.5 stays "999.5",
// but 1234.5 becomes "1,234", cut and not rounded. The sign is taken off first so that it does not
// count as a digit.
std::string addCommas(double number) {
    std::string out;
    if (number < 0) {
        out = "-";
        number = -number;
    }
    const std::string text = formatNumber(number);
    const std::size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    if (whole.size() > 3) {
        // The digits before the first comma. "1234567" has 7 digits, so head is 1 and commas go in
        // before indexes 1 and 4: "1,234,567". When head is 0, the i > 0 test prevents a leading
        // comma.
        const std::size_t head = whole.size() % 3;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (i + 3 - head) % 3 == 0) out += ',';
            out += whole[i];
        }
        return out;
    }
    return out + text;
}

double get_percentage(double new_value, double original_value) {
    // Scaling by a further 100 before rounding keeps two decimals: 1 of 3 gives 3333.33, then
    // 3333, then 33.33.
    return roundHalfUp(new_value / original_value * 100 * 100) / 100;
}

// The added amount is rounded up to a whole number before the sum: 5 percent of 50 is 2.5, so 3 is
// added and the total is 53.
std::string add_percentage(double total_value, double percent_to_add) {
    return formatFixed(total_value + std::ceil(total_value * percent_to_add / 100), 2);
}

std::string subtract_percentage(double total_value, double percent_to_add) {
    return formatFixed(total_value - std::ceil(total_value * percent_to_add / 100), 2);
}

double roundToDecimal(double val, int places) {
    // The factor goes through a 32-bit integer, so places should be 0 to 9; ten to the tenth does
    // not fit.
    const double f = toInt32(std::pow(10.0, places));
    return roundHalfUp(val * f) / f;
}

bool check_array(const Value& which_array, const Value& which_item) {
    const ArrayData* a = which_array.arrayData();
    if (!a) return false;
    for (const Value& x : a->dense)
        if (looseEquals(x, which_item)) return true;
    return false;
}

// Matches by text, so values of different types with the same text count as equal, unlike the
// loose comparison in check_array. Only the first match goes.
Value remove_from_array(Value which_array, const Value& rem) {
    ArrayData* a = which_array.arrayData();
    if (!a) return which_array;
    const std::string key = rem.toString();
    for (auto it = a->dense.begin(); it != a->dense.end(); ++it) {
        if (it->toString() == key) {
            // The erase invalidates the iterator, so the loop must end here.
            a->dense.erase(it);
            break;
        }
    }
    return which_array;
}

Value arraySwapItems(Value whichArray, int fromIndex, int toIndex) {
    if (!whichArray.isArray()) return whichArray;
    auto read = [&](int i) {
        // A negative index is used as a property name, since the cast to size_t would turn it into
        // a huge position.
        return i >= 0 ? whichArray.at(static_cast<std::size_t>(i)) : whichArray.get(std::to_string(i));
    };
    auto write = [&](int i, Value v) {
        if (i >= 0) whichArray.setAt(static_cast<std::size_t>(i), std::move(v));
        else whichArray.set(std::to_string(i), std::move(v));
    };
    Value temp = read(fromIndex);
    write(fromIndex, read(toIndex));
    write(toIndex, std::move(temp));
    return whichArray;
}

// Replaces the field in place and returns that same field, so the caller can append straight into
// the record. A value that is not an array is lost.
Value& ensureList(Value& field, std::string_view name) {
    if (!field.isArray()) {
        Trace::line("the record's " + std::string(name) + " is not a list: started afresh");
        field = Value::array();
    }
    return field;
}

// Copies deeply by writing the value as AMF3 and reading it back, so nested arrays and objects are
// new as well. The caller must expect null when decoding fails.
Value objClone(const Value& CustomObject) {
    Amf3::Decoded d = Amf3::decode(Amf3::encode(CustomObject));
    if (!d) {
        Trace::line("objClone: the value could not be copied (" + d.error + ")");
        return Value::null();
    }
    return std::move(*d.value);
}

double findDistance(double xpos1, double ypos1, double xpos2, double ypos2) {
    const double dx = xpos1 - xpos2;
    const double dy = ypos1 - ypos2;
    return std::sqrt(dx * dx + dy * dy);
}

double rotateToPoint(double x1, double /*y1*/, double x2, double y2) {
    return std::atan2(y2 - x2, x2 - x1) * 180 / std::numbers::pi;
}

void doTrace(const Value& a, const Value&, const Value&, const Value&, const Value&, const Value&) {
    if (GlobalVars::debugMode) Trace::line(a.toString());
}

int getTotalVariables(const TypeDescription& table) { return static_cast<int>(table.constantNames().size()); }

// Takes the origin of fr to global coordinates and from there into the space of `to`.
Point localToLocal(const DisplayObject& fr, const DisplayObject& to) {
    return to.globalToLocal(fr.localToGlobal(Point{0, 0}));
}

namespace {
// One running shake per target: its start position and its timer.
struct Shake {
    // Weak, so that a running shake does not keep its target alive.
    std::weak_ptr<DisplayObject> target;
    double startX = 0, startY = 0;
    std::uint32_t ticksLeft = 0;
    TimerId timer = 0;
};
std::vector<std::shared_ptr<Shake>>& shakes() {
    static std::vector<std::shared_ptr<Shake>> s;
    return s;
}
void endShake(const std::shared_ptr<Shake>& s) {
    Loop::main().cancel(s->timer);
    auto& all = shakes();
    all.erase(std::remove(all.begin(), all.end(), s), all.end());
}
}  // namespace

void shakeScreen(int xshake, int yshake, std::uint32_t shake_time, const std::shared_ptr<DisplayObject>& item_to_shake,
                 std::shared_ptr<Random> chance) {
    if (!item_to_shake) return;
    // During a shake x() and y() give a displaced position; restoring to that would leave the
    // target out of place, hence the search for a running shake.
    double startX = item_to_shake->x(), startY = item_to_shake->y();
    for (const auto& s : shakes()) {
        if (s->target.lock() == item_to_shake) {
            // Take over the running shake, keeping the position it started from.
            startX = s->startX;
            startY = s->startY;
            endShake(s);
            break;
        }
    }
    auto shake = std::make_shared<Shake>();
    shake->target = item_to_shake;
    shake->startX = startX;
    shake->startY = startY;
    shake->ticksLeft = shake_time;
    // The list is to own the shake and the timer only observes it, so a callback that finds its
    // entry gone does nothing.
    std::weak_ptr<Shake> weak = shake;
    shake->timer = Loop::main().setInterval(1, [weak, xshake, yshake, chance = std::move(chance)] {
        // This strong reference keeps the shake alive while endShake removes it from the list.
        auto s = weak.lock();
        if (!s) return;
        auto target = s->target.lock();
        if (!target || target->isDisposed()) {
            endShake(s);
            return;
        }
        // shake_time counts callbacks and not milliseconds. When it reaches 0, one more callback
        // restores the position, so a time of 0 moves nothing.
        if (s->ticksLeft > 0) {
            Random& r = chance ? *chance : Random::rules();
            // Offsets are taken from the start position, so they do not add up. With xshake 10 and
            // a draw of 0.8 the shift is 8 - 5 = 3.
            target->setX(s->startX + r.nextDouble() * xshake - xshake / 2.0);
            target->setY(s->startY + r.nextDouble() * yshake - yshake / 2.0);
            --s->ticksLeft;
            return;
        }
        target->setPosition(s->startX, s->startY);
        endShake(s);
    });
    // From here the list owns the shake; without this entry the weak pointer would expire on
    // return.
    shakes().push_back(std::move(shake));
}

}  // namespace gld::snippets
