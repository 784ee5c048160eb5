// Faces are looked up once for the whole program, yet a font added while it runs (the chant font,
// loaded from the program's folder) is found by every context made after it.
#include "ChantFont.h"
#include "InfoDC.h"

#include <gtest/gtest.h>

TEST(FontFaces, AFontAddedWhileTheProgramRunsIsFoundByTheNextContext)
{
    const QString family = QString::fromLatin1(neumora::kChantFontFamily);
    const CDcFont chant{family, 40, true};
    const auto realisedFamily = [&] {
        CInfoDC dc;
        dc.SelectFont(chant);
        return dc.RealisedFont().Face().FamilyName();
    };
    if (realisedFamily() == family)
        GTEST_SKIP() << "the chant font is installed on this system";
    QString error;
    ASSERT_TRUE(neumora::LoadChantFontFile(QStringLiteral(NEUMORA_BUILD_FONT_FILE), &error)) << error.toStdString();
    EXPECT_EQ(realisedFamily(), family);
}
