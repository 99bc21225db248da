#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Value.h"

namespace gld {

class Random;

// The framework's text toolbox: object text forms, e-mail form, insertion and replacement, short
// numbers, ordinal places, a placeholder passage, month and day names, words of praise, and the
// percent escaping of web addresses.
class StringTools {
public:
    static bool isValidEmailFormat(std::string_view email);
    // The first `pos` bytes (clamped to the text), then `insert_string`, then the rest.
    static std::string insertAt(std::string_view target_string, int pos, std::string_view insert_string);
    // Replaces every occurrence; the next search starts one character after the start of each
    // replacement, so ab→aa in abb gives aaa. Equal search and replacement: traced, empty text.
    // An empty search returns the input, and a replacement that holds the search after its first
    // character (x→xx) is done in one left-to-right pass instead of looping for ever.
    static std::string replaceAll(std::string_view target_string, std::string_view searchFor,
                                  std::string_view replaceWith);
    static std::string shortenNumber(double value, int digits = 5, int decimals = 2, bool longForm = false);
    static std::string convertToPlace(std::int64_t value);
    // "{name:value, ...}" over the declared members of a record (see getClassVariables): its
    // variables, constants, and the accessors of `accessorType`. Plain objects declare nothing: "{}".
    static std::string toString(const Value& cl, std::string_view accessorType = "");
    // The same for a record held by whoever calls.
    static std::string toString(const ValueObject& record, std::string_view accessorType = "");
    static std::string generateLoremIpsum(int max_chars = 100);
    // 0 is January; nothing outside 0..11. The long name of month 11 is spelt "Decemeber".
    static std::optional<std::string> getMonthName(int month, bool shorten = false);
    // 0 is Sunday; nothing outside 0..6.
    static std::optional<std::string> getDayName(int day, bool shorten = false);
    // One of 16 words of praise, each equally likely, from `random` (the framework's own stream
    // when none is given).
    static std::string getRandomPraise(Random* random = nullptr);
    // Leaves ASCII letters, digits and @*_+-./ alone; every other character becomes %XX (code
    // below 256) or %uXXXX, upper-case hexadecimal. UTF-8 input is read as code points; a broken
    // sequence is escaped byte by byte.
    static std::string escape(std::string_view text);

    static constexpr std::size_t kLoremLength = 542;
};

}  // namespace gld
