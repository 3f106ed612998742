/*
 * Sends whole key strings and checks the full log: attach, activate the window if there is one,
 * post the keys, detach. The fixture makes an ide with an Edit child called prompt but neither
 * activates nor focuses them, so each test picks its own state; with only the ide active, keys
 * reach the prompt through the child search. Several tests break a send off with a bad string, a
 * bad count or an exception and check that the detach still comes last.
 */
#include "keys/SendKeys.h"

#include "keys/tests/KeySenderFixture.h"
#include "keys/tests/KeySequences.h"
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

// The table the Win32 desktop runs too, with the prompt focused.
TEST_F(SendKeysTest, KeySequencesOfTheTable) {
    desktop.SetActiveWindowDirect(ide);
    desktop.SetFocusWindow(prompt);
    for (const KeySequence& row : KeySequences()) {
        SCOPED_TRACE(row.name);
        // Each row needs an empty log, because the whole of it is compared.
        recorder.ClearLog();
        SendKeys(ide, row.keys);
        EXPECT_EQ(Log(), AroundIde(row.expected));
    }
}

TEST_F(SendKeysTest, NestedSendOfTheTable) {
    desktop.SetActiveWindowDirect(ide);
    desktop.SetFocusWindow(prompt);
    bool nested = false;
    desktop.SetPendingMessageProcessor([&] {
        if (!nested) {
            // Set before the inner call: the inner send pumps too and would otherwise start
            // another send from here without end.
            nested = true;
            SendKeys(ide, "b");
        }
    });
    SendKeys(ide, "+a");
    EXPECT_EQ(Log(), NestedSendLines());
}

// What one unshifted letter logs when the prompt is the target. The letter a is key 0x41, and
// without a modifier the key state is not touched.
const Lines plainA{"prompt WM_KEYDOWN 0x41 0x00000001", "pump", "prompt WM_KEYUP 0x41 0xD0000001"};
const Lines plainB{"prompt WM_KEYDOWN 0x42 0x00000001", "pump", "prompt WM_KEYUP 0x42 0xD0000001"};

TEST_F(SendKeysTest, KeysGoToTheFocusWindowNotToTheWindowHandedIn) {
    platform::WindowHandle other = Add("other", "Notepad");
    desktop.SetFocusWindow(other);
    // The ide is attached and activated, but the focus stays on the other window, and the focus
    // decides the target.
    SendKeys(ide, "a");
    EXPECT_EQ(Log(), (Lines{"attach ide", "activate ide", "other WM_KEYDOWN 0x41 0x00000001",
                            "pump", "other WM_KEYUP 0x41 0xD0000001", "detach"}));
}

TEST_F(SendKeysTest, WindowZeroActivatesNothing) {
    desktop.SetActiveWindowDirect(ide);
    // Window 0 is still attached, as "attach none", and detached again; only the activation drops
    // out.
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
    // Both letters are posted before the missing brace is noticed, so an error does not take back
    // earlier keys. After the box the send still detaches.
    EXPECT_NO_THROW(SendKeys(0, "ab{ENTER"));
    const Lines box{"box 0x10 Illegal string ", "detach"};
    EXPECT_EQ(Log(), Lines{"attach none"} + plainA + plainB + box);
    EXPECT_EQ(boxes, 1);
    // MB_OK | MB_ICONERROR, and the text ends with its blank.
    EXPECT_EQ(recorder.LogOf(Kind::MessageBox).at(0).wParam,
              platform::MB_OK | platform::MB_ICONERROR);
}

TEST_F(SendKeysTest, BadCountLeavesSendKeysAfterTheKeysBeforeIt) {
    desktop.SetActiveWindowDirect(ide);
    try {
        // The count text is "3 " with its trailing blank, which does not convert. Neither Enter
        // nor the b after it is posted, but the detach is done while the exception leaves.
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
    // The 300 letters are cut to 255, and each gives one down and one up, 510 posts in all.
    EXPECT_EQ(recorder.LogOf(Kind::Post).size(), 2u * 255u);
    // The brace that would close the group stands beyond the kept text.
    recorder.ClearLog();
    // 250 letters and the 7 characters of the group make 257. The cut at 255 leaves "{ENTE", which
    // counts as an unclosed brace.
    SendKeys(0, std::string(250, 'a') + "{ENTER}");
    EXPECT_EQ(recorder.LogOf(Kind::MessageBox).size(), 1u);
}

TEST_F(SendKeysTest, FailedCallbackInstanceShowsItsBoxForEveryKey) {
    desktop.SetActiveWindowDirect(ide);
    desktop.FailProcInstances(true);
    // The prompt cannot be searched for, so the box comes first and the ide itself gets the key.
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
            // The inner b is posted without a Shift of its own, although the key state still has
            // Shift at 0x81 from the outer send, which releases it later.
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
    platform::recording::RecordingDesktop recorder{desktop};
    platform::SetCurrentDesktop(&recorder);
    platform::WindowHandle ide = desktop.AddWindow("TAppBuilder");
    desktop.AddWindow("Edit", ide);
    EXPECT_THROW(SendKeys(ide, "a"), std::runtime_error);
    EXPECT_EQ(desktop.LiveProcInstances(), 0u);
    // The detach is the last entry even though the exception passes through SendKeys, so the input
    // does not stay attached.
    EXPECT_EQ(recorder.Log().back().kind, platform::recording::LogEntry::Kind::DetachInput);
    platform::SetCurrentDesktop(nullptr);
}

}  // namespace
}  // namespace kelvadin::keys
