// Writes the table of HTML's named character references that the page text is decoded with,
// from the list in src/pagetext/data/named-references.txt: each name with the UTF-8 text it
// stands for, sorted for a binary search.
//
//   generate_named_references LIST OUTPUT
//
// The output is written as clang-format leaves it, so it is never formatted by hand.

#include "base/Cp1252.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Row {
    std::string name;
    std::string text;
};

// "U+00C6 U+0338" as the UTF-8 text it stands for.
std::string Utf8Text(std::istringstream& codes) {
    std::string text;
    std::string code;
    while (codes >> code) {
        if (!code.starts_with("U+")) throw std::runtime_error("not a code point: " + code);
        zorvel::AppendUtf8(text, static_cast<char32_t>(std::stoul(code.substr(2), nullptr, 16)));
    }
    if (text.empty()) throw std::runtime_error("a name without code points");
    return text;
}

std::vector<Row> ReadList(const char* path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        Row row;
        fields >> row.name;
        row.text = Utf8Text(fields);
        rows.push_back(std::move(row));
    }
    std::ranges::sort(rows, {}, &Row::name);
    return rows;
}

// A C++ literal of the bytes; a new literal starts after an escape so that no hex digit runs on
// into it.
std::string Literal(const std::string& bytes) {
    std::string out = "\"";
    bool escaped = false;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || byte < 0x20) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
            escaped = true;
            continue;
        }
        if (escaped) out += "\" \"";
        if (c == '"' || c == '\\') out += '\\';
        out += c;
        escaped = false;
    }
    return out + '"';
}

void WriteTable(const std::vector<Row>& rows, const char* path) {
    std::size_t longest = 0;
    for (const Row& row : rows)
        longest = std::max(longest, row.name.size());
    std::ofstream out(path, std::ios::binary);
    out << "#pragma once\n\n"
           "// Generated from data/named-references.txt by the target regenerate_named_references; do not "
           "edit.\n\n"
           "#include <array>\n#include <cstddef>\n#include <string_view>\n\n"
           "namespace zorvel {\n\n"
           "// A named character reference without its \"&\" and \";\", and the UTF-8 text it stands\n"
           "// for.\n"
           "struct NamedReference {\n    std::string_view name;\n    std::string_view text;\n};\n\n"
        << "inline constexpr std::size_t kLongestReferenceName = " << longest << ";\n\n"
        << "// Sorted by name, byte by byte.\n"
        << "inline constexpr std::array<NamedReference, " << rows.size() << "> kHtmlNamedReferences = {{\n";
    for (const Row& row : rows)
        out << "    {\"" << row.name << "\", " << Literal(row.text) << "},\n";
    out << "}};\n\n} // namespace zorvel\n";
    if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + path);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: generate_named_references LIST OUTPUT\n";
        return 2;
    }
    try {
        WriteTable(ReadList(argv[1]), argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "generate_named_references: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
