/*
 * Checks the service's answers to a program that checks in, with configuration text parsed in
 * memory and a counter file in a temporary folder. The parsed configuration, a check-in and a
 * counter go into CheckInReply, and the exact reply bytes are compared. The counter is the state
 * that carries over from one call to the next, so the order of calls decides which numbers are
 * expected. The other tests cover the counter file across instances and the line numbers in
 * configuration errors.
 */
#include "ServiceHost.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace zorvel::service {
namespace {

using test::TempFolder;

ServiceConfig Everything(const TempFolder& folder) {
    return ParseServiceConfig("# demo\r\n"
                              "counter = state/clients.counter\r\n"
                              "script = 2\r\n"
                              "message = bienvenue\r\n"
                              "message-line = Été comme hiver\r\n"
                              "message-line = \r\n"
                              "version = 3.0.0.0\r\n"
                              "version-line = Zorvel 3 est là.\r\n",
                              folder.Path());
}

TEST(ServiceHost, RepliesWithWhatTheProgramHasNotGotYet) {
    TempFolder folder;
    // The counter path in this configuration lies inside state/, so the folder is made before the
    // first number is written. The counter file itself does not exist yet, which is why numbering
    // starts at 1.
    std::filesystem::create_directory(folder.Path() / "state");
    const auto config = Everything(folder);
    ClientCounter counter(config.counterFile);
    struct Case {
        CheckIn checkIn;
        std::string reply;
    };
    // All cases share one counter, so their order matters. An older script number (1 against 2)
    // gives [CONF], then an unseen message [INFO], then a different version [UPDATE], and with
    // nothing left [VER]. Clients "0", "" and "-7" count as having no number and receive the next
    // one, while client "1" gets its own number back, or -1 in a [VER] reply. The texts go in as
    // UTF-8 and come out as Windows-1252, so É is the single byte \xC9.
    const Case cases[] = {
        {{"0", "", "1", "2.1.0.0"}, "[CONF]\r\n2\r\n1\r\n"},
        {{"1", "", "2", "2.1.0.0"}, "[INFO]\r\nbienvenue\r\n1\r\n\xC9t\xE9 comme hiver\r\n\r\n"},
        {{"1", "bienvenue", "2", "2.1.0.0"}, "[UPDATE]\r\n3.0.0.0\r\n1\r\nZorvel 3 est l\xE0.\r\n"},
        {{"1", "bienvenue", "2", "3.0.0.0"}, "[VER]\r\n-1\r\n0\r\n"},
        {{"0", "bienvenue", "2", "3.0.0.0"}, "[VER]\r\n2\r\n0\r\n"},
        {{"", "", "2", "2.1.0.0"}, "[INFO]\r\nbienvenue\r\n3\r\n\xC9t\xE9 comme hiver\r\n\r\n"},
        {{"-7", "bienvenue", "2", "3.0.0.0"}, "[VER]\r\n4\r\n0\r\n"},
    };
    for (const auto& [checkIn, reply] : cases)
        EXPECT_EQ(CheckInReply(config, checkIn, counter), reply)
            << "c=" << checkIn.client << " lastmsg=" << checkIn.lastServerMsg
            << " conf=" << checkIn.lastConfigFile;
    // Four of the seven cases came without a usable client number, so the file ends at 4.
    EXPECT_EQ(folder.Read("state/clients.counter"), "4\n");
}

TEST(ServiceHost, ASectionWithoutTextIsNotSent) {
    TempFolder folder;
    // Neither message-line nor version-line is given, so both sections are passed over although
    // the program has neither the message nor version 9. Client 5 already has a number, hence the
    // -1.
    const auto config = ParseServiceConfig("message = m\nversion = 9\n", folder.Path());
    ClientCounter counter(config.counterFile);
    EXPECT_EQ(CheckInReply(config, {"5", "", "1", "2.1.0.0"}, counter), "[VER]\r\n-1\r\n0\r\n");
}

TEST(ServiceHost, TheCounterSurvivesARestartAndRefusesAStrangeFile) {
    TempFolder folder;
    const auto file = folder.Path() / "clients.counter";
    // Each call builds a new ClientCounter on the same path, so the 2 on the next line can only
    // come from what the first one left in the file.
    EXPECT_EQ(ClientCounter(file).Next(), 1);
    EXPECT_EQ(ClientCounter(file).Next(), 2);
    folder.Write("clients.counter", "douze");
    EXPECT_THROW(ClientCounter(file).Next(), std::runtime_error);
    EXPECT_EQ(folder.Read("clients.counter"), "douze") << "a number is never handed out twice";
}

TEST(ServiceHost, ConfigurationErrorsNameTheLine) {
    TempFolder folder;
    const auto config = Everything(folder);
    EXPECT_EQ(config.counterFile, folder.Path() / "state/clients.counter");
    // The empty message-line is kept as an entry of its own; it becomes the blank line at the end
    // of the [INFO] reply.
    EXPECT_EQ(config.messageLines, (std::vector<std::string>{"Été comme hiver", ""}));
    EXPECT_FALSE(config.scriptFile);
    for (const char* bad : {"script = 2\nscrpit = 3\n", "# ok\nmessage\n"}) {
        try {
            ParseServiceConfig(bad, folder.Path());
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("line 2"), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace zorvel::service
