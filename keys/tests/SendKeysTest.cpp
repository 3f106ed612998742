#include "keys/SendKeys.h"

#include "keys/tests/KeySenderFixture.h"
#include "rtl/Exceptions.h"

namespace kelvadin::keys {
namespace {

class SendKeysTest : public KeySenderTest {
  protected:
    void SetUp() override {
        KeySenderTest::SetUp();
        ide = Add("ide", "TAppBuilder");
        prompt = Add("prompt", "Edit", ide);
    }
    platform::WindowHandle ide = 0;
    platform::WindowHandle prompt = 0;
};

const Lines plainA{"prompt WM_KEYDOWN 0x41 0x00000001", "pump", "prompt WM_KEYUP 0x41 0xD0000001"};
const Lines plainB{"prompt WM_KEYDOWN 0x42 0x00000001", "pump", "prompt WM_KEYUP 0x42 0xD0000001"};

TEST_F(SendKeysTest, GoToStringActivatesTheWindowAndTypesIntoItsEditChild) {
    SendKeys(ide, "%SG12{ENTER}");
    EXPECT_EQ(Log(), (Lines{
                         "attach ide",
                         "activate ide",
                         // Alt+Shift+S
                         "getstate",
                         "prompt WM_SYSKEYDOWN 0x12 0x20000001",
                         "prompt WM_KEYDOWN 0x10 0x20000001",
                         "setstate 0x10=0x81 0x11=0x00 0x12=0x81",
                         "prompt WM_SYSKEYDOWN 0x53 0x20000001",
                         "pump",
                         "prompt WM_SYSKEYUP 0x53 0xF0000001",
                         "getstate",
                         "prompt WM_KEYUP 0x10 0xF0000001",
                         "prompt WM_SYSKEYUP 0x12 0xD0000001",
                         "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
                         // Shift+G
                         "getstate",
                         "prompt WM_KEYDOWN 0x10 0x00000001",
                         "setstate 0x10=0x81 0x11=0x00 0x12=0x00",
                         "prompt WM_KEYDOWN 0x47 0x00000001",
                         "pump",
                         "prompt WM_KEYUP 0x47 0xD0000001",
                         "getstate",
                         "prompt WM_KEYUP 0x10 0xD0000001",
                         "setstate 0x10=0x00 0x11=0x00 0x12=0x00",
                         // 1, 2, Enter
                         "prompt WM_KEYDOWN 0x31 0x00000001",
                         "pump",
                         "prompt WM_KEYUP 0x31 0xD0000001",
                         "prompt WM_KEYDOWN 0x32 0x00000001",
                         "pump",
                         "prompt WM_KEYUP 0x32 0xD0000001",
                         "prompt WM_KEYDOWN 0x0D 0x00000001",
                         "pump",
                         "prompt WM_KEYUP 0x0D 0xD0000001",
                         "detach",
                     }));
}

TEST_F(SendKeysTest, KeysGoToTheFocusWindowNotToTheWindowHandedIn) {
    platform::WindowHandle other = Add("other", "Notepad");
    desktop.SetFocusWindow(other);
    SendKeys(ide, "a");
    EXPECT_EQ(Log(), (Lines{"attach ide", "activate ide", "other WM_KEYDOWN 0x41 0x00000001",
                            "pump", "other WM_KEYUP 0x41 0xD0000001", "detach"}));
}

TEST_F(SendKeysTest, WindowZeroActivatesNothing) {
    desktop.SetActiveWindowDirect(ide);
    SendKeys(0, "ab");
    EXPECT_EQ(Log(), Lines{"attach none"} + plainA + plainB + Lines{"detach"});
}

TEST_F(SendKeysTest, UnclosedBraceShowsErrorBoxAndReturnsNormally) {
    desktop.SetActiveWindowDirect(ide);
    int boxes = 0;
    desktop.onMessageBox = [&](std::string_view, std::string_view, std::uint32_t) {
        ++boxes;
        return platform::IDOK;
    };
    EXPECT_NO_THROW(SendKeys(0, "ab{ENTER"));
    const Lines box{"box 0x10 Illegal string ", "detach"};
    EXPECT_EQ(Log(), Lines{"attach none"} + plainA + plainB + box);
    EXPECT_EQ(boxes, 1);
    // MB_OK | MB_ICONERROR, and the text ends with its blank.
    EXPECT_EQ(desktop.LogOf(Kind::MessageBox).at(0).wParam,
              platform::MB_OK | platform::MB_ICONERROR);
}

TEST_F(SendKeysTest, BadCountLeavesSendKeysAfterTheKeysBeforeIt) {
    desktop.SetActiveWindowDirect(ide);
    try {
        SendKeys(0, "a{ENTER 3 }b");
        ADD_FAILURE() << "no conversion error";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.Message(), "'3 ' is not a valid integer value");
    }
    EXPECT_EQ(Log(), Lines{"attach none"} + plainA + Lines{"detach"});
}

TEST_F(SendKeysTest, EmptyTextPostsNothing) {
    SendKeys(0, "");
    EXPECT_EQ(Log(), (Lines{"attach none", "detach"}));
}

TEST_F(SendKeysTest, ReadsAtMost255Characters) {
    desktop.SetActiveWindowDirect(ide);
    SendKeys(0, std::string(300, 'a'));
    EXPECT_EQ(desktop.LogOf(Kind::Post).size(), 2u * 255u);
    // The brace that would close the group stands beyond the kept text.
    desktop.ClearLog();
    SendKeys(0, std::string(250, 'a') + "{ENTER}");
    EXPECT_EQ(desktop.LogOf(Kind::MessageBox).size(), 1u);
}

TEST_F(SendKeysTest, TwoByteCharacterIsPostedAsTwoCharacterMessages) {
    desktop.SetActiveWindowDirect(ide);
    SendKeys(0, "+\xE9x");
    EXPECT_EQ(Keys(), (Lines{"prompt WM_CHAR 0xE9 0x00000001", "pump",
                             "prompt WM_CHAR 0x78 0x00000001", "pump"}));
}

TEST_F(SendKeysTest, CharacterWithoutKeyPostsFF) {
    desktop.SetActiveWindowDirect(ide);
    SendKeys(0, "^\x1c");  // no key types 0x1C on the US layout
    EXPECT_EQ(Keys(),
              (Lines{"getstate", "prompt WM_KEYDOWN 0x11 0x00000001",
                     "setstate 0x10=0x00 0x11=0x81 0x12=0x00", "prompt WM_KEYDOWN 0xFF 0x00000001",
                     "pump", "prompt WM_KEYUP 0xFF 0xD0000001", "getstate",
                     "prompt WM_KEYUP 0x11 0xD0000001", "setstate 0x10=0x00 0x11=0x00 0x12=0x00"}));
}

TEST_F(SendKeysTest, RepeatCountOfNamedKey) {
    desktop.SetActiveWindowDirect(ide);
    SendKeys(0, "{ENTER 0}{DOWN -1}{ENTER $2}");
    const Lines enter{"prompt WM_KEYDOWN 0x0D 0x00000001", "pump",
                      "prompt WM_KEYUP 0x0D 0xD0000001"};
    EXPECT_EQ(Keys(), enter + enter);
}

TEST_F(SendKeysTest, FailedCallbackInstanceShowsItsBoxForEveryKey) {
    desktop.SetActiveWindowDirect(ide);
    desktop.FailProcInstances(true);
    SendKeys(0, "a");
    EXPECT_EQ(Keys(), (Lines{"box 0x10 MakeprocInstanceFail", "ide WM_KEYDOWN 0x41 0x00000001",
                             "pump", "ide WM_KEYUP 0x41 0xD0000001"}));
}

// The key sender's own program may run a send of its own while a key is
// being processed; each send keeps its own state.
TEST_F(SendKeysTest, NestedSendDuringProcessingKeepsBothStates) {
    desktop.SetActiveWindowDirect(ide);
    bool nested = false;
    desktop.SetPendingMessageProcessor([&] {
        if (!nested) {
            nested = true;
            SendKeys(0, "b");
        }
    });
    SendKeys(0, "+a");
    EXPECT_EQ(Log(),
              (Lines{"attach none", "getstate", "prompt WM_KEYDOWN 0x10 0x00000001",
                     "setstate 0x10=0x81 0x11=0x00 0x12=0x00", "prompt WM_KEYDOWN 0x41 0x00000001",
                     "pump", "attach none", "prompt WM_KEYDOWN 0x42 0x00000001", "pump",
                     "prompt WM_KEYUP 0x42 0xD0000001", "detach", "prompt WM_KEYUP 0x41 0xD0000001",
                     "getstate", "prompt WM_KEYUP 0x10 0xD0000001",
                     "setstate 0x10=0x00 0x11=0x00 0x12=0x00", "detach"}));
}

class ThrowingDesktop : public platform::fake::FakeDesktop {
  public:
    int GetClassName(platform::WindowHandle, char*, int) override {
        throw std::runtime_error("class name");
    }
};

TEST(SendKeysErrorTest, ErrorDuringTheChildSearchLeavesDetachedAndFreed) {
    ThrowingDesktop desktop;
    platform::SetCurrentDesktop(&desktop);
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    desktop.AddWindow("Edit", ide);
    EXPECT_THROW(SendKeys(ide, "a"), std::runtime_error);
    EXPECT_EQ(desktop.LiveProcInstances(), 0u);
    EXPECT_EQ(desktop.Log().back().kind, platform::fake::LogEntry::Kind::DetachInput);
    platform::SetCurrentDesktop(nullptr);
}

}  // namespace
}  // namespace kelvadin::keys
