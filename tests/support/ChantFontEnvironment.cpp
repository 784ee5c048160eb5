// Linked into the tests that draw chant (neumora_add_test ... FONT): the build's chant font is made
// available once, before the first test of the process, so that no test depends on an installed one.
#include "ChantFont.h"

#include <gtest/gtest.h>

namespace {

class ChantFontEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(neumora::LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), &error)) << error.toStdString();
    }
};

// Registered as the program starts; gtest sets it up when the tests run, once QApplication exists.
[[maybe_unused]] ::testing::Environment* const kChantFont = ::testing::AddGlobalTestEnvironment(new ChantFontEnvironment);

} // namespace
