#include "service/ServiceReply.h"

#include "base/Cp1252.h"
#include "service/ServiceAddresses.h"

#include <gtest/gtest.h>
#include <ostream>

namespace zorvel {
namespace {

// The defaults describe a reply that changes nothing and does nothing, so a row names just what
// differs. The after fields do not follow the before ones: a row that starts with client 5 and
// keeps it must also say clientAfter = 5. Designated initialisers must stay in the order of the
// fields.
struct ReplyCase {
    const char* name;
    std::string reply;
    // The state before.
    int client = 0;
    std::string lastServerMsg = {};
    std::string lastConfigFile = "1";
    bool answerYes = false;
    // The state after, what was done, and whether the handling failed.
    int clientAfter = 0;
    std::string lastServerMsgAfter = {};
    std::string lastConfigFileAfter = "1";
    // Compared in full and in order, also when the handling fails: what was done before the
    // failure stays listed.
    std::vector<std::string> done = {};
    bool fails = false;
};

// A row is shown by its name in test lists and failures.
void PrintTo(const ReplyCase& row, std::ostream* out) {
    *out << row.name;
}

const ReplyCase kReplies[] = {
    {.name = "a new script is offered, the client number taken, Yes downloads",
     .reply = "[CONF]\r\n7\r\n1234\r\n",
     .answerYes = true,
     .clientAfter = 1234,
     .lastConfigFileAfter = "7",
     .done = {"ask", "download", "keep on top"}},
    {.name = "No is remembered: the same script is not offered again",
     .reply = "[CONF]\r\n7\r\n1234\r\n",
     .clientAfter = 1234,
     .lastConfigFileAfter = "7",
     .done = {"ask", "keep on top"}},
    {.name = "a script already offered asks nothing and takes no number",
     .reply = "[CONF]\r\n7\r\n1234\r\n",
     .lastConfigFile = "7",
     .lastConfigFileAfter = "7",
     .done = {"keep on top"}},
    {.name = "an offer with a client line that is not a number is still made",
     .reply = "[CONF]\r\n8\r\nabc\r\n",
     .lastConfigFileAfter = "8",
     .done = {"ask", "keep on top"}},
    {.name = "a message is shown, not in front, and remembered",
     .reply = "[INFO]\r\n42\r\n99\r\nBonjour\r\n\xE0 tous\r\n",
     .clientAfter = 99,
     .lastServerMsgAfter = "42",
     .done = {FromUtf8("show: Bonjour\r\nà tous\r\n"), "keep on top"}},
    {.name = "a message already shown is not shown again",
     .reply = "[INFO]\r\n42\r\n99\r\nBonjour\r\n",
     .lastServerMsg = "42",
     .lastServerMsgAfter = "42",
     .done = {"keep on top"}},
    {.name = "a message whose client line is not a number fails before showing",
     .reply = "[INFO]\r\n43\r\nx\r\nTexte\r\n",
     .fails = true},
    {.name = "with a client number already, the client lines are not read",
     .reply = "[INFO]\r\n43\r\nx\r\nTexte\r\n",
     .client = 5,
     .clientAfter = 5,
     .lastServerMsgAfter = "43",
     .done = {"show: Texte\r\n", "keep on top"}},
    {.name = "a three-line message shows an empty text, then fails",
     .reply = "[INFO]\r\n44\r\n3\r\n",
     .clientAfter = 3,
     .lastServerMsgAfter = "44",
     .done = {"show: "},
     .fails = true},
    {.name = "a newer version is announced in front",
     .reply = "[UPDATE]\r\n3.0.0.0\r\n12\r\nNouvelle version\r\n",
     .clientAfter = 12,
     .done = {"show in front: Nouvelle version\r\n", "keep on top"}},
    {.name = "the same version shows nothing but hands out the number",
     .reply = "[UPDATE]\r\n2.1.0.0\r\n12\r\nNouvelle version\r\n",
     .clientAfter = 12,
     .done = {"keep on top"}},
    {.name = "an older version is announced too: the test is for difference",
     .reply = "[UPDATE]\r\n1.0.0.0\r\n12\r\nAncienne\r\n",
     .client = 3,
     .clientAfter = 3,
     .done = {"show in front: Ancienne\r\n", "keep on top"}},
    {.name = "a version reply hands out a number",
     .reply = "[VER]\r\n77\r\n0\r\n",
     .clientAfter = 77,
     .done = {"keep on top"}},
    {.name = "-1 hands out none", .reply = "[VER]\r\n-1\r\n0\r\n", .done = {"keep on top"}},
    {.name = "a version reply with no number fails", .reply = "[VER]\r\nabc\r\n0\r\n", .fails = true},
    {.name = "a positive client number is never replaced, even by a non-number",
     .reply = "[VER]\r\nabc\r\n0\r\n",
     .client = 5,
     .clientAfter = 5,
     .done = {"keep on top"}},
    {.name = "a client number of 0 or less counts as none",
     .reply = "[VER]\r\n78\r\n0\r\n",
     .client = -4,
     .clientAfter = 78,
     .done = {"keep on top"}},
    {.name = "two lines are not acted on", .reply = "[VER]\r\n77\r\n", .done = {"keep on top"}},
    {.name = "LF line ends read the same",
     .reply = "[INFO]\n45\n6\nLigne\n",
     .clientAfter = 6,
     .lastServerMsgAfter = "45",
     .done = {"show: Ligne\r\n", "keep on top"}},
    {.name = "CR line ends and no final break read the same",
     .reply = "[VER]\r77\r0",
     .clientAfter = 77,
     .done = {"keep on top"}},
    {.name = "an unknown marker changes nothing", .reply = "[AUTRE]\r\n1\r\n2\r\n", .done = {"keep on top"}},
    {.name = "markers are compared with case", .reply = "[ver]\r\n77\r\n0\r\n", .done = {"keep on top"}},
    {.name = "lines are not trimmed", .reply = "[VER] \r\n77\r\n0\r\n", .done = {"keep on top"}},
    {.name = "an empty line is a line: here an empty client number",
     .reply = "[INFO]\r\n47\r\n\r\nTexte\r\n",
     .fails = true},
    {.name = "a message starting with a marker is a further section, which may fall short",
     .reply = "[INFO]\r\n46\r\n8\r\n[VER]\r\n",
     .clientAfter = 8,
     .lastServerMsgAfter = "46",
     .done = {"show: [VER]\r\n"},
     .fails = true},
    {.name = "a further section with all it needs is acted on",
     .reply = "[INFO]\r\n46\r\n8\r\n[UPDATE]\r\n2.1.0.0\r\n",
     .clientAfter = 8,
     .lastServerMsgAfter = "46",
     .done = {"show: [UPDATE]\r\n2.1.0.0\r\n", "keep on top"}},
};

// Writes down what the handling asked for, in order, and answers its question; the shell given
// is closed while the question is open.
class RecordedActions final : public ServiceReplyActions {
public:
    // With the default null no shell is closed. The pointer is not owned, so the shell must still
    // exist when Ask is called.
    explicit RecordedActions(bool answerYes, ShellState* closedWhileAsking = nullptr)
        : answerYes_(answerYes), closedWhileAsking_(closedWhileAsking) {}

    bool Ask(const std::string& question) override {
        done.push_back("ask");
        asked = question;
        if (closedWhileAsking_) closedWhileAsking_->closing = true;
        return answerYes_;
    }
    void DownloadSearchScript() override { done.push_back("download"); }
    void ShowServiceMessage(const std::string& text, BringToFront front) override {
        done.push_back((front == BringToFront::Yes ? "show in front: " : "show: ") + text);
    }
    void KeepBandOnTop() override { done.push_back("keep on top"); }

    std::vector<std::string> done;
    std::string asked;

private:
    bool answerYes_;
    ShellState* closedWhileAsking_;
};

// Adds nothing to its base; it gives the table a suite name of its own.
class ServiceReplyRules : public testing::TestWithParam<ReplyCase> {};

TEST_P(ServiceReplyRules, Table) {
    const auto& row = GetParam();
    ShellState shell;
    ServiceRecord record;
    record.client = row.client;
    record.lastServerMsg = row.lastServerMsg;
    record.lastConfigFile = row.lastConfigFile;
    RecordedActions actions(row.answerYes);

    const bool failed = !HandleServiceReply(row.reply, record, "2.1.0.0", shell, actions);
    EXPECT_EQ(failed, row.fails);
    EXPECT_EQ(record.client, row.clientAfter);
    EXPECT_EQ(record.lastServerMsg, row.lastServerMsgAfter);
    EXPECT_EQ(record.lastConfigFile, row.lastConfigFileAfter);
    EXPECT_EQ(actions.done, row.done);
}

INSTANTIATE_TEST_SUITE_P(Replies, ServiceReplyRules, testing::ValuesIn(kReplies),
                         [](const testing::TestParamInfo<ReplyCase>& row) {
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // and no name twice. "-1 hands out none" becomes "_1_hands_out_none",
                             // so row names must differ in more than punctuation.
                             std::string name;
                             // isalnum is undefined for most negative values, which a plain char
                             // can hold, hence the cast.
                             for (const char* c = row.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(ServiceReply, TheExactQuestionAndAShutdownWhileItIsOpen) {
    ShellState shell;
    ServiceRecord record;
    RecordedActions actions(true, &shell);
    EXPECT_TRUE(HandleServiceReply("[CONF]\r\n9\r\n5\r\n", record, "", shell, actions));
    EXPECT_EQ(actions.asked,
              FromUtf8("Un nouveau fichier de paramétrage (Zorvel.ini) est disponible. \r\n"
                       "Souhaitez-vous le télécharger et remplacer celui existant ?\r\n"
                       "(Vous pouvez aussi télécharger ce fichier manuellement en cliquant\r\n"
                       " sur \"Mettre à jour Zorvel.ini\" dans le menu Configuration accessible en \r\n"
                       "cliquant avec le bouton droit sur la fenêtre de Zorvel)"));
    EXPECT_EQ(actions.done, std::vector<std::string>{"ask"})
        << "the program is closing: nothing more is done";
}

TEST(ServiceReply, SplitsAtEveryKindOfLineBreak) {
    // A final break ends the last line and opens no new one, so "a\n\nb\n" is three lines and ""
    // is none, while "\r\n" is one empty line. CR LF counts as one break, but LF followed by CR LF
    // as two, which gives the empty line in "a\n\r\nb".
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"a\r\rb\r", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {" a \r\n", {" a "}},
    };
    // PrintToString shows the breaks as escapes, so a failing case can be told from the others.
    for (const auto& [reply, lines] : cases)
        EXPECT_EQ(SplitReplyLines(reply), lines) << testing::PrintToString(reply);
}

TEST(ServiceAddresses, CheckInValuesArePercentEncoded) {
    EXPECT_EQ(CheckInUrl("svc.example:8080", 0, "", "1", "2.1.0.0"),
              "http://svc.example:8080/updatezorvel.jsp?c=0&lastmsg=&conf=1&v=2.1.0.0");
    EXPECT_EQ(CheckInUrl("svc", -3, "a b&c=d#", FromUtf8("é/~"), "2.1"),
              "http://svc/updatezorvel.jsp?c=-3&lastmsg=a%20b%26c%3Dd%23&conf=%E9%2F~&v=2.1");
    EXPECT_EQ(CheckInUrl("svc", 1, FromUtf8("ğ"), "1", "2.1"),
              "http://svc/updatezorvel.jsp?c=1&lastmsg=%C4%9F&conf=1&v=2.1");
}

TEST(ServiceAddresses, OnlyAPlainHostBuildsAddresses) {
    // A port and a bracketed IPv6 address are allowed. Turned down are hosts with characters that
    // would end the host part of an address or change its meaning, such as / @ ? and #, and those
    // with spaces or line breaks.
    const std::pair<std::string, bool> hosts[] = {
        {"", false},      {"svc.example", true}, {"127.0.0.1:8080", true}, {"[::1]:80", true},
        {"svc/x", false}, {"user@svc", false},   {"svc?x=1", false},       {"svc#x", false},
        {"svc x", false}, {"svc\r\n", false},    {"http://svc", false},
    };
    for (const auto& [host, usable] : hosts) {
        EXPECT_EQ(IsUsableServiceHost(host), usable) << host;
        // An unusable host gives an empty address, not an exception, so a caller can test the
        // result for emptiness.
        EXPECT_EQ(ScriptDownloadUrl(host).empty(), !usable) << host;
        EXPECT_EQ(CheckInUrl(host, 0, "", "1", "2").empty(), !usable) << host;
    }
    // The port is carried into all three addresses, and the home page has no slash at its end.
    EXPECT_EQ(ScriptDownloadUrl("svc:81"), "http://svc:81/zorvel.ini");
    EXPECT_EQ(HomePageUrl("svc:81"), "http://svc:81");
    EXPECT_EQ(SiteLinkUrl("svc:81"), "http://svc:81/generic/51/");
}

} // namespace
} // namespace zorvel
