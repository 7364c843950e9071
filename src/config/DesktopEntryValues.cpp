/*
 * Writes an argument in the form the Exec value of a desktop entry needs, and reads such values
 * back. Two layers are involved: quotes and backslashes around one argument, then doubled
 * backslashes over the value as a whole. ExecArgument adds them in that order, so ExecArguments
 * takes the outer one off before it looks for quotes and spaces. No state is kept between calls.
 */
#include "config/DesktopEntryValues.h"

#include "base/TextHelpers.h"

namespace zorvel {
namespace {

// Characters that make an Exec argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters escaped with a backslash inside the quotes.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// The character at `at` of quoted text, a backslash that escapes it skipped.
char QuotedChar(std::string_view text, std::size_t& at) {
    // A backslash before another character, or at the very end, stands for itself. The caller's
    // loop then moves past the character returned.
    if (text[at] == '\\' && at + 1 < text.size() &&
        kEscapedInQuotes.find(text[at + 1]) != std::string_view::npos)
        ++at;
    return text[at];
}

} // namespace

std::string EscapeDesktopString(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string UnescapeDesktopString(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain += text[i];
            continue;
        }
        switch (text[++i]) {
        case 's':
            plain += ' ';
            break;
        case 'n':
            plain += '\n';
            break;
        case 't':
            plain += '\t';
            break;
        case 'r':
            plain += '\r';
            break;
        default:
            plain += text[i];
            break;
        }
    }
    return plain;
}

std::string ExecArgument(std::string_view argument) {
    std::string quoted;
    const bool quote = argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    if (quote) quoted += '"';
    for (char c : argument) {
        if (quote && kEscapedInQuotes.find(c) != std::string_view::npos) quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    if (quote) quoted += '"';
    // Escaping comes last because it must also double the backslashes the quoting added: a$b
    // becomes "a\$b", then "a\\$b".
    return EscapeDesktopString(quoted);
}

std::optional<std::vector<std::string>> ExecArguments(std::string_view value) {
    const std::string text = UnescapeDesktopString(value);
    std::vector<std::string> arguments;
    std::string argument;
    bool inArgument = false, quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (quoted) {
            if (text[i] == '"')
                quoted = false;
            else
                argument += QuotedChar(text, i);
        } else if (text[i] == ' ') {
            // inArgument, not the length of the text, tells that an argument has begun: "" gives
            // an empty argument, while a run of spaces gives none.
            if (inArgument) arguments.push_back(HalvePairs(argument, '%'));
            argument.clear();
            inArgument = false;
        } else {
            inArgument = true;
            if (text[i] == '"')
                quoted = true;
            else
                argument += text[i];
        }
    }
    if (quoted) return std::nullopt;
    if (inArgument) arguments.push_back(HalvePairs(argument, '%'));
    return arguments;
}

// Expects text without its surrounding quotes, since a quote is an ordinary character here.
std::string UndoQuotedEscapes(std::string_view argument) {
    std::string plain;
    for (std::size_t i = 0; i < argument.size(); ++i)
        plain += QuotedChar(argument, i);
    return HalvePairs(plain, '%');
}

} // namespace zorvel
