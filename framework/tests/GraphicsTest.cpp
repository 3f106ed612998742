#include "framework/Graphics.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/tests/DesktopFixture.h"

namespace kelvadin::framework {
namespace {

using platform::fake::FakeDesktop;

class FontFaceTest : public testing::DesktopTest {
  protected:
    // The face the desktop draws a font's handle in.
    std::string DrawnFace(TFont& font) {
        platform::DeviceContext dc = desktop.GetDC(0);
        platform::GdiObject previous = desktop.SelectObject(dc, font.Handle());
        std::string face = desktop.GetTextFace(dc);
        desktop.SelectObject(dc, previous);
        desktop.ReleaseDC(0, dc);
        return face;
    }
};

TEST_F(FontFaceTest, AFaceAtHandIsUsedAsNamed) {
    TFont font;
    font.SetName("MS Serif");
    EXPECT_EQ(DrawnFace(font), "MS Serif");
    EXPECT_EQ(desktop.LiveDeviceContexts(), 0u);
}

TEST_F(FontFaceTest, AMissingFaceGivesWayToItsFirstStandInAtHand) {
    struct Row {
        const char* named;
        bool standInMissing;
        const char* drawn;
    };
    const Row rows[] = {
        {"MS Serif", false, "Liberation Sans Narrow"},
        {"ms serif", false, "Liberation Sans Narrow"},  // faces ignore case
        // Without any stand-in the system's own choice stays.
        {"MS Serif", true, FakeDesktop::StandInFace},
        {"Nowhere Gothic", false, FakeDesktop::StandInFace},
    };
    for (const Row& row : rows) {
        FakeDesktop local;
        platform::SetCurrentDesktop(&local);
        local.MissFace(row.named);
        if (row.standInMissing)
            local.MissFace("Liberation Sans Narrow");
        {
            TFont font;
            font.SetName(row.named);
            font.SetHeight(-13);
            platform::DeviceContext dc = local.GetDC(0);
            local.SelectObject(dc, font.Handle());
            EXPECT_EQ(local.GetTextFace(dc), row.drawn) << row.named;
            local.ReleaseDC(0, dc);
            // The refused font is not kept.
            EXPECT_EQ(local.LiveGdiObjects(), 1u) << row.named;
        }
        EXPECT_EQ(local.LiveGdiObjects(), 0u) << row.named;
        EXPECT_EQ(local.LiveDeviceContexts(), 0u) << row.named;
        platform::SetCurrentDesktop(&desktop);
    }
}

// A bitmap face of 13 pixels, as "System" is, draws that size; a font of
// another character height is drawn in the stand-in, in the cell of 15 for
// 13 that the rows laid out for it leave: 20 takes 23.
TEST_F(FontFaceTest, AFaceOfOneSizeGivesWayAtAnotherHeight) {
    struct Row {
        std::int32_t asked;
        const char* drawn;
        std::int32_t cell;
    };
    const Row rows[] = {{-13, "System", 16},
                        {-20, "Liberation Sans", 23},
                        {-26, "Liberation Sans", 30},
                        {16, "System", 16}};
    FakeDesktop local;
    platform::SetCurrentDesktop(&local);
    local.FixFaceHeight("System", 13);
    for (const Row& row : rows) {
        TFont font;
        font.SetHeight(row.asked);
        platform::DeviceContext dc = local.GetDC(0);
        local.SelectObject(dc, font.Handle());
        platform::TextMetrics metrics;
        ASSERT_TRUE(local.GetTextMetrics(dc, metrics));
        EXPECT_EQ(local.GetTextFace(dc), row.drawn) << row.asked;
        if (std::string(row.drawn) != "System") {
            EXPECT_EQ(metrics.height, row.cell) << row.asked;
        }
        local.ReleaseDC(0, dc);
    }
    platform::SetCurrentDesktop(&desktop);
}

// The panel's face is 13 pixels high in a cell of 16; its stand-in is asked
// for in that cell, and a cell height asked for stays as it is.
TEST_F(FontFaceTest, TheStandInTakesTheNamedFacesCell) {
    struct Row {
        std::int32_t asked;
        std::int32_t cell;
    };
    const Row rows[] = {{-13, 16}, {-26, 32}, {-10, 12}, {16, 16}, {20, 20}};
    FakeDesktop local;
    platform::SetCurrentDesktop(&local);
    local.MissFace("MS Serif");
    for (const Row& row : rows) {
        TFont font;
        font.SetName("MS Serif");
        font.SetHeight(row.asked);
        platform::DeviceContext dc = local.GetDC(0);
        local.SelectObject(dc, font.Handle());
        platform::TextMetrics metrics;
        ASSERT_TRUE(local.GetTextMetrics(dc, metrics));
        // A positive height asks for the cell, as on the system.
        EXPECT_EQ(metrics.height, row.cell) << row.asked;
        local.ReleaseDC(0, dc);
    }
    platform::SetCurrentDesktop(&desktop);
}

}  // namespace
}  // namespace kelvadin::framework
