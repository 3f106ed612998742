#pragma once
// The main window on an in-memory desktop, with unit files written for the
// test and the program ending (ExitProcess) seen as an exception.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "browser/Unit1.h"
#include "controls/CheckGroup.h"
#include "framework/Application.h"
#include "framework/Button.h"
#include "framework/ComboBox.h"
#include "framework/Edit.h"
#include "framework/Label.h"
#include "framework/ListBox.h"
#include "framework/Menus.h"
#include "framework/SpeedButton.h"
#include "framework/testing/UserActions.h"
#include "platform/Constants.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/recording/RecordingDesktop.h"

namespace kelvadin::browser::testing {

// The program ended with this exit code.
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int code) : std::runtime_error("program ended"), exitCode(code) {}
    int exitCode;
};

class EndingDesktop : public platform::fake::FakeDesktop {
  public:
    [[noreturn]] void ExitProcess(int exitCode) override { throw ProgramEnded(exitCode); }
    // The list box or combo box window limitedList takes at most rowLimit rows.
    platform::WindowHandle limitedList = 0;
    int rowLimit = 0;
    std::intptr_t SendMessage(platform::WindowHandle window, std::uint32_t msg,
                              std::uintptr_t wParam, std::intptr_t lParam) override {
        if (window == limitedList &&
            (msg == platform::LB_RESETCONTENT || msg == platform::CB_RESETCONTENT))
            rowsTaken_ = 0;
        if (window == limitedList &&
            (msg == platform::LB_ADDSTRING || msg == platform::CB_ADDSTRING)) {
            if (rowsTaken_ >= rowLimit)
                return -2;  // LB_ERRSPACE
            ++rowsTaken_;
        }
        return FakeDesktop::SendMessage(window, msg, wParam, lParam);
    }
    // As on the system, activating another program's window gives it the
    // keyboard focus.
    platform::WindowHandle SetActiveWindow(platform::WindowHandle window) override {
        platform::WindowHandle old = FakeDesktop::SetActiveWindow(window);
        if (window != 0 && Exists(window) && Window(window).processId != OwnProcessId)
            SetFocusWindow(window);
        return old;
    }

  private:
    int rowsTaken_ = 0;
};

// A unit whose routines stand on known lines (with every column shown):
//   4 "4          procedure     Helper"
//   7 "7     TForm1     procedure     FormCreate"
//  10 "10     TForm1     function     GetCount: Integer"
//  13 "13     TFoo     constructor     Create"
//  16 "16     TFoo     destructor     Destroy"
inline const char* const MainUnit =
    "unit Main;\r\n"
    "interface\r\n"
    "implementation\r\n"
    "procedure Helper;\r\n"
    "begin\r\n"
    "end;\r\n"
    "procedure TForm1.FormCreate(Sender: TObject);\r\n"
    "begin\r\n"
    "end;\r\n"
    "function TForm1.GetCount: Integer;\r\n"
    "begin\r\n"
    "end;\r\n"
    "constructor TFoo.Create;\r\n"
    "begin\r\n"
    "end;\r\n"
    "destructor TFoo.Destroy;\r\n"
    "begin\r\n"
    "end;\r\n"
    "end.\r\n";

// Another unit: two routines of TBar.
inline const char* const OtherUnit =
    "unit Other;\r\n"
    "implementation\r\n"
    "procedure TBar.Paint;\r\n"
    "begin\r\n"
    "end;\r\n"
    "procedure TBar.FormCreateLater;\r\n"
    "begin\r\n"
    "end;\r\n"
    "end.\r\n";

class Form1Test : public ::testing::Test {
  protected:
    Form1Test() {
        platform::SetCurrentDesktop(&recorder);
        application = std::make_unique<framework::TApplication>();
        application->OnException = [this](framework::TComponent*, const std::exception& error) {
            if (const auto* ended = dynamic_cast<const ProgramEnded*>(&error)) {
                exitCode = ended->exitCode;
            } else {
                errors.push_back(error.what());
            }
        };
        folder = std::filesystem::temp_directory_path() /
                 ("kelvadin-browser-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
        // Units are named without a folder, as short as the tests' texts.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder);
    }
    ~Form1Test() override {
        application.reset();
        platform::SetCurrentDesktop(nullptr);
        std::error_code ignored;
        std::filesystem::current_path(previousFolder, ignored);
        std::filesystem::remove_all(folder, ignored);
    }

    std::string WriteUnit(const std::string& name, const char* text) {
        std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return name;
    }
    std::string MissingUnit() const { return "MISSING.PAS"; }

    // Starts the program with the command line's parameters.
    TForm1& Start(const std::string& parameters) {
        desktop.SetCommandLine("kelvadin.exe " + parameters);
        form = application->CreateForm<TForm1>();
        return *form;
    }

    // A later copy's hand-over of these parameters; it is taken over from
    // the message loop.
    void HandOver(const std::vector<std::string>& parameters) {
        std::string block;
        for (const std::string& parameter : parameters)
            block += parameter + '\0';
        SendBlock(block);
        application->ProcessMessages();
    }
    // Sends a block to the main window as a later copy would, with a tag.
    std::intptr_t SendBlock(const std::string& bytes, std::uintptr_t tag = 0x0434) {
        platform::CopyData data{tag, bytes.data(), static_cast<std::uint32_t>(bytes.size())};
        return desktop.SendCopyData(form->Handle(), 0, data, 1000);
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (int i = 0; i < form->ListBox3->Items().Count(); ++i)
            rows.push_back(form->ListBox3->Items().Get(i).str());
        return rows;
    }
    std::vector<std::int16_t> RowIndexes() const {
        std::vector<std::int16_t> indexes;
        for (int i = 0; i < form->RoutineList->Count(); ++i)
            indexes.push_back(form->RoutineList->Get(i)->RowIndex);
        return indexes;
    }
    std::vector<std::string> ObjectItems() const {
        std::vector<std::string> items;
        for (int i = 0; i < form->ComboBoObjects->Items().Count(); ++i)
            items.push_back(form->ComboBoObjects->Items().Get(i).str());
        return items;
    }
    std::vector<platform::recording::LogEntry> MessageBoxes() const {
        return recorder.LogOf(platform::recording::LogEntry::Kind::MessageBox);
    }

    EndingDesktop desktop;
    platform::recording::RecordingDesktop recorder{desktop};  // the program's desktop
    std::unique_ptr<framework::TApplication> application;
    TForm1* form = nullptr;
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
    std::vector<std::string> errors;  // the error boxes' texts
    int exitCode = -1;                // -1: the program did not end
};

}  // namespace kelvadin::browser::testing
