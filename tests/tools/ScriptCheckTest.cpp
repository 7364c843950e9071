#include "ScriptCheck.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace zorvel::check {
namespace {

TEST(ScriptCheck, PasswordsInAddressesAreHidden) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://bob:hunter2@site/a", "http://bob:***@site/a"},
        {"http://bob@site/a", "http://bob@site/a"},
        {"http://site/a@b:c", "http://site/a@b:c"},
        {"https://u:p:q@site", "https://u:***@site"},
        {"http://site/", "http://site/"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(HidePassword(url), shown) << url;
}

TEST(ScriptCheck, JsonEscapesAndConvertsToUtf8) {
    EntryReport title;
    title.searchType = TitleEntry;
    title.caption = "Une";
    title.value = "\"cit\xE9\" \\ \x01";
    const auto json = FormatJson({title});
    EXPECT_NE(json.find(R"("value": "\"cité\" \\ \u0001")"), std::string::npos) << json;
    EXPECT_EQ(nlohmann::json::parse(json),
              nlohmann::json::parse(R"([{"index": 0, "type": "title", "caption": "Une",
                                        "value": "\"cité\" \\ \u0001", "changed": false}])"));
}

} // namespace
} // namespace zorvel::check
