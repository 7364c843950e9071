#include "platform/qt/QtPlatform.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(TimeFormatWithoutZone, DropsTheZoneAndWhatSurroundsIt) {
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},     {"HH:mm:ss tttt", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"}, {"HH:mm:ss (t)", "HH:mm:ss"},
        {"t HH:mm:ss", "HH:mm:ss"},     {"HH 'h' mm 'et' ss", "HH 'h' mm 'et' ss"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeFormatWithoutZone(c.format).toStdString(), c.expected) << c.format;
}

} // namespace
} // namespace zorvel
