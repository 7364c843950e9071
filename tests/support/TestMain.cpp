// The tests' own main: an error dropped at the dispatch boundary fails the test, unless the test
// said it expects one.
#include "platform/Dispatch.h"
#include "support/DroppedErrors.h"

#include <gtest/gtest.h>

namespace zorvel::test {
namespace {

ExpectDroppedErrors* expected = nullptr;

} // namespace

struct DroppedErrorCounter {
    static void Count(ExpectDroppedErrors& expectation) { ++expectation.count_; }
};

ExpectDroppedErrors::ExpectDroppedErrors() : inForceBefore_(expected) {
    expected = this;
}

ExpectDroppedErrors::~ExpectDroppedErrors() {
    expected = inForceBefore_;
}

} // namespace zorvel::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    zorvel::DroppedErrors() = [](std::string_view handler, std::string_view error) {
        if (zorvel::test::expected)
            zorvel::test::DroppedErrorCounter::Count(*zorvel::test::expected);
        else
            ADD_FAILURE() << "an error was dropped in " << handler << ": " << error;
    };
    return RUN_ALL_TESTS();
}
