#include "GoToLinePrompt.h"

#include <string>
#include <vector>

#include "UnitText.h"

namespace kelvadin::standin {

long CaretLine(HWND editor) {
    // With a selection this is the line where the selection starts.
    return static_cast<long>(SendMessageA(editor, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)) + 1;
}

void MoveCaretToLine(HWND editor, long line) {
    long lineCount = static_cast<long>(SendMessageA(editor, EM_GETLINECOUNT, 0, 0));
    long clamped = line < 1 ? 1 : (line > lineCount ? lineCount : line);
    LRESULT start = SendMessageA(editor, EM_LINEINDEX, static_cast<WPARAM>(clamped - 1), 0);
    SendMessageA(editor, EM_SETSEL, static_cast<WPARAM>(start), start);
    SendMessageA(editor, EM_SCROLLCARET, 0, 0);
}

namespace {

constexpr WORD kLineFieldId = 100;
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// A dialog template in memory: WORD-sized units, items DWORD-aligned, texts
// as UTF-16 (plain ASCII here).
class DialogTemplate {
  public:
    DialogTemplate(const char* caption, short width, short height) {
        // Visible at once, as the focus goes to the line field: otherwise the
        // prompt would show only once no message waits, and keys posted to
        // the focused field in the meantime would go to an unseen window.
        DWORD style = DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU |
                      WS_VISIBLE;
        PutDword(style);
        PutDword(0);                  // extended style
        countIndex_ = words_.size();  // item count, filled in by Add
        words_.push_back(0);
        PutCoordinates(0, 0, width, height);
        words_.push_back(0);  // no menu
        words_.push_back(0);  // the standard dialog class
        PutText(caption);
        words_.push_back(8);  // font size in points
        PutText("MS Shell Dlg");
    }

    void Add(WORD itemClass, WORD id, DWORD style, const char* text, short x, short y, short cx,
             short cy) {
        if (words_.size() % 2 != 0) {
            words_.push_back(0);
        }
        PutDword(WS_CHILD | WS_VISIBLE | style);
        PutDword(0);
        PutCoordinates(x, y, cx, cy);
        words_.push_back(id);
        words_.push_back(0xFFFF);
        words_.push_back(itemClass);
        PutText(text);
        words_.push_back(0);  // no creation data
        ++words_[countIndex_];
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

  private:
    void PutDword(DWORD value) {
        words_.push_back(LOWORD(value));
        words_.push_back(HIWORD(value));
    }
    void PutCoordinates(short x, short y, short cx, short cy) {
        for (short value : {x, y, cx, cy}) {
            words_.push_back(static_cast<WORD>(value));
        }
    }
    void PutText(const char* text) {
        for (; *text != '\0'; ++text) {
            words_.push_back(static_cast<unsigned char>(*text));
        }
        words_.push_back(0);
    }

    // The vector's buffer comes from operator new, aligned well beyond the
    // DWORD that the template's start needs.
    std::vector<WORD> words_;
    std::size_t countIndex_ = 0;
};

void ConfirmLine(HWND prompt, HWND editor) {
    // Input too long for the buffer would be cut to something else; no
    // line number is that long anyway.
    char input[256] = {};
    HWND field = GetDlgItem(prompt, kLineFieldId);
    if (GetWindowTextLengthA(field) >= static_cast<int>(sizeof input)) {
        return;
    }
    GetWindowTextA(field, input, sizeof input);
    if (std::optional<long> line = ParseLineNumber(input)) {
        MoveCaretToLine(editor, *line);
    }
}

INT_PTR CALLBACK PromptProc(HWND prompt, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(prompt, DWLP_USER, lParam);
            return TRUE;  // the focus goes to the first tab stop: the line field
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                ConfirmLine(prompt, reinterpret_cast<HWND>(GetWindowLongPtrA(prompt, DWLP_USER)));
                EndDialog(prompt, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(prompt, IDCANCEL);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

void RunGoToLinePrompt(HWND owner, HWND editor) {
    DialogTemplate layout("Go to Line Number", 180, 62);
    layout.Add(kStaticClass, 0xFFFF, SS_LEFT, "&Enter new line number:", 7, 7, 166, 9);
    layout.Add(kEditClass, kLineFieldId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "", 7, 18, 166,
               13);
    layout.Add(kButtonClass, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 69, 40, 50, 14);
    layout.Add(kButtonClass, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 123, 40, 50, 14);
    DialogBoxIndirectParamA(GetModuleHandleA(nullptr), layout.Get(), owner, PromptProc,
                            reinterpret_cast<LPARAM>(editor));
}

}  // namespace kelvadin::standin
