#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvel {

// Only the space (code 32) is trimmed: tabs, line breaks and the no-break space stay.
std::string TrimTrailingSpaces(std::string_view text);
std::string TrimLeadingSpaces(std::string_view text);
std::string TrimSpaces(std::string_view text);

// Each pair of `c` becomes one, in one pass from the left: a run of n becomes n/2, rounded up.
std::string HalvePairs(std::string_view text, char c);

// Splits a line at its first "=" into an upper-cased, trimmed key and a trimmed value.
// Tabs at the very start of the line are skipped. False for an empty line or one without "=".
bool SplitKeyValue(std::string_view line, std::string& key, std::string& value);

// Upper- or lower-cases the letters a to z only, as keys and names that ignore case are compared.
std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);

// The length of the "http://" or "https://" a text begins with, in any letter case; 0 if none.
std::size_t WebSchemeLength(std::string_view text);

// The four characters that would break HTML text or a quoted attribute, as character entities.
std::string EscapeHtml(std::string_view text);

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") and those of `kept`
// as %XX, so that the text stands for itself in a URL.
std::string PercentEncode(std::string_view value, std::string_view kept = {});

// Reads a whole decimal number with an optional sign and nothing else around it.
bool ParseWholeNumber(std::string_view text, int& number);

} // namespace zorvel
