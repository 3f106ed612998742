#pragma once
// A generated unit of realistic shape for the benchmarks: classes with
// constructors, destructors, methods with var sections, records, nested
// routines, case and try statements, and comments in braces over one line
// and over several.

#include <string>
#include <vector>

namespace kelvadin::bench {

// The lines as a unit file holds them: each ends with CR LF.
inline std::string JoinWithCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

inline void AddClassDeclaration(std::vector<std::string>& lines, const std::string& name) {
    const char* body[] = {
        "  private",
        "    FValue: Integer;",
        "    FCaption: string;",
        "  public",
        "    constructor Create(AOwner: TComponent);",
        "    destructor Destroy; override;",
        "    procedure Paint(Sender: TObject);",
        "    function Value: Integer;",
        "    property Caption: string read FCaption write FCaption;",
        "  end;",
        "",
    };
    lines.push_back("  " + name + " = class(TCustomControl)");
    lines.insert(lines.end(), std::begin(body), std::end(body));
}

inline void AddClassImplementation(std::vector<std::string>& lines, const std::string& name,
                                   int number) {
    std::string n = std::to_string(number);
    const std::vector<std::string> body = {
        "{ " + name + " }",
        "",
        "constructor " + name + ".Create(AOwner: TComponent);",
        "begin",
        "  inherited Create(AOwner);",
        "  ControlStyle := ControlStyle + [csOpaque, csCaptureMouse, csClickEvents];",
        "  FValue := " + n + "; { the start value, changed later by the owner form }",
        "  FCaption := Format('Widget %d of the sample window', [FValue]);",
        "end;",
        "",
        "destructor " + name + ".Destroy;",
        "begin",
        "  FCaption := '';  { release the caption before the window goes }",
        "  inherited Destroy;",
        "end;",
        "",
        "procedure " + name + ".Paint(Sender: TObject);",
        "var",
        "  R: record",
        "    Left, Top: Integer;",
        "  end;",
        "",
        "  procedure Line(X, Y: Integer);",
        "  begin",
        "    Canvas.MoveTo(X + BorderWidth, Y + BorderWidth);",
        "    Canvas.LineTo(X + ClientWidth - BorderWidth, Y + BorderWidth);",
        "  end;",
        "",
        "begin",
        "  { Paints the frame first, then the caption",
        "    centred in what is left of the client area. }",
        "  R.Left := 0;",
        "  R.Top := (ClientHeight - Canvas.TextHeight(FCaption)) div 2;",
        "  case FValue mod 3 of",
        "    0: Line(R.Left, R.Top);",
        "    1: Line(R.Left + 1, R.Top);",
        "  else",
        "    Line(0, 0);",
        "  end;",
        "  try",
        "    Canvas.TextOut(R.Left + BorderWidth, R.Top, Format('%s (%d)', [FCaption, FValue]));",
        "  finally",
        "    Canvas.Refresh;  { the device context goes back to the window }",
        "  end;",
        "end;",
        "",
        "function " + name + ".Value: Integer;",
        "begin",
        "  Result := FValue * 2 + Length(FCaption) - Ord(csOpaque in ControlStyle);",
        "end;",
        "",
    };
    lines.insert(lines.end(), body.begin(), body.end());
}

// A unit of exactly lineCount lines (CR LF), the last one "end.".
inline std::string GenerateUnit(int lineCount) {
    const int classes = lineCount / 64;
    std::vector<std::string> lines = {"unit Generated;",
                                      "",
                                      "interface",
                                      "",
                                      "uses",
                                      "  SysUtils, Classes, Controls;",
                                      "",
                                      "type"};
    for (int i = 0; i < classes; ++i)
        AddClassDeclaration(lines, "TWidget" + std::to_string(i));
    lines.push_back("implementation");
    lines.push_back("");
    for (int i = 0; static_cast<int>(lines.size()) < lineCount - 1; ++i) {
        AddClassImplementation(lines, "TWidget" + std::to_string(i % classes), i);
    }
    lines.resize(static_cast<std::size_t>(lineCount - 1));
    lines.push_back("end.");
    return JoinWithCrLf(lines);
}

}  // namespace kelvadin::bench
