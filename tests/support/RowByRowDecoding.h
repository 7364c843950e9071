#pragma once

#include "pagetext/BandEntities.h"

#include <string>

namespace zorvel::test {

// The table applied as a plain reading of the rule: each row over the whole text, in order.
inline std::string DecodeRowByRow(std::string text) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const bool ignoreCase : {false, true}) {
        for (const EntityRow& row : kBandEntities) {
            std::string out;
            std::size_t from = 0;
            for (std::size_t at = from; at + row.entity.size() <= text.size();) {
                bool same = true;
                for (std::size_t i = 0; same && i < row.entity.size(); ++i)
                    same = ignoreCase ? fold(text[at + i]) == fold(row.entity[i])
                                      : text[at + i] == row.entity[i];
                if (!same) {
                    ++at;
                    continue;
                }
                out.append(text, from, at - from);
                out += row.replacement;
                at = from = at + row.entity.size();
            }
            text = out + text.substr(from);
        }
    }
    return text;
}

} // namespace zorvel::test
