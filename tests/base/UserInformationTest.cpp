#include "base/UserInformation.h"

#include "support/RowName.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

// Which addresses read as a user name and password cut by a raw separator, and where the user
// information of the others ends.
struct Address {
    const char* name;
    const char* address;
    bool refused;
    const char* afterUserInformation; // what follows the user information, or the whole rest
};

class UserInformation : public testing::TestWithParam<Address> {};

TEST_P(UserInformation, EndsWhereLibcurlEndsItOrTheAddressIsRefused) {
    const auto& row = GetParam();
    EXPECT_EQ(UserInformationUnreadable(row.address), row.refused);
    EXPECT_EQ(CutUserInformation(row.address).rest, row.afterUserInformation);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UserInformation,
    testing::Values(Address{"AtSignInThePath", "exemple.fr/@redaction", false, "exemple.fr/@redaction"},
                    Address{"ColonAndAtSignInTheQuery", "http://exemple.fr/une?t=10:30&de=moi@x.fr", false,
                            "exemple.fr/une?t=10:30&de=moi@x.fr"},
                    Address{"AddressInTheQuery", "exemple.fr/va?vers=http://moi@autre.fr", false,
                            "exemple.fr/va?vers=http://moi@autre.fr"},
                    Address{"AtSignInTheFragment", "https://exemple.fr#@haut", false, "exemple.fr#@haut"},
                    Address{"UserInformationAndAtSignInThePath", "moi:pw@exemple.fr/@x", false,
                            "exemple.fr/@x"},
                    Address{"IPv6HostAndAtSignInThePath", "http://[::1]/@x", false, "[::1]/@x"},
                    Address{"ThirdSlash", "http:///moi:pw@exemple.fr/", false, "exemple.fr/"},
                    Address{"SlashInPassword", "moi:se/cret@exemple.fr/une", true, "exemple.fr/une"},
                    Address{"QuestionMarkInPassword", "http://moi:se?cret@exemple.fr", true, "exemple.fr"},
                    Address{"HashInPassword", "moi:se#cret@exemple.fr", true, "exemple.fr"},
                    Address{"SlashInUserName", "moi/meme:pw@exemple.fr", true, "exemple.fr"},
                    // Digits may be a password as well as a port: the address is refused, and
                    // %40 writes an '@' the path holds.
                    Address{"PortAndAtSignInThePath", "exemple.fr:8080/@redaction", true, "redaction"}),
    test::RowName{});

} // namespace
} // namespace zorvel
