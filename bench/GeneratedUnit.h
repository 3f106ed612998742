/*
 * Builds Pascal source text of a requested length in memory, without randomness, so the same
 * length gives the same bytes. GenerateUnit and GenerateDenseUnit differ only in the function they
 * pass to GenerateUnitOf, which writes a fixed heading, the class declarations and then
 * implementation blocks until there are enough lines. The Add functions append to one shared
 * vector and leave line ends out; JoinWithCrLf adds those last. One element must therefore stay
 * one line, because the length is measured and cut by the size of the vector.
 */
#pragma once
// Generated units of realistic shape for the benchmarks. The first: classes
// with constructors, destructors, methods with var sections, records,
// nested routines, case and try statements, and comments in braces over one
// line and over several. The second, denser: long headers, and case, try
// and nested begin blocks written on single lines among comments in braces
// and in parentheses with asterisks.

#include <string>
#include <vector>

namespace kelvadin::bench {

// The lines as a unit file holds them: each ends with CR LF.
inline std::string JoinWithCrLf(const std::vector<std::string>& lines) {
    // The last line gets its CR LF too, so the text holds as many line ends as lines has elements;
    // an empty vector gives an empty text.
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Adds 12 lines, the heading with the name and the 11 of body. GenerateUnitOf relies on this being
// small beside the 64 lines it reckons for a class.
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

// Adds 51 lines. The number only becomes the start value of FValue in the constructor, so two
// blocks for the same name still differ in their text.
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

// Adds 36 lines, many of them long. Adjacent literals without a comma form one element; a comma
// between them would break one generated line into two and change that count. Here the number
// appears only in the opening comment.
inline void AddDenseImplementation(std::vector<std::string>& lines, const std::string& name,
                                   int number) {
    std::string n = std::to_string(number);
    // The long lines are split into adjacent literals on purpose.
    // NOLINTBEGIN(bugprone-suspicious-missing-comma)
    const std::vector<std::string> body = {
        "(* " + name + ".Compute: the value of one kind of shape, " + n + " *)",
        "function " + name +
            ".Compute(const AKind: TShapeKind; var AValues: array of Double; const ACaption: "
            "string; AOptions: TShapeOptions): Double;",
        "var",
        "  I: Integer;",
        "begin",
        "  Result := 0; { the sum of what is asked for }",
        "  case AKind of skCircle: Result := Pi * Sqr(AValues[0]); skSquare: Result := "
        "Sqr(AValues[0]); else Result := -1; end;",
        "  try for I := 0 to High(AValues) do begin Result := Result + AValues[I]; if Result > "
        "1e9 then begin Result := 1e9; Break; end; end; finally FBusy := False; end;",
        "  if soLog in AOptions then begin Log(ACaption + ': ' + FloatToStr(Result)); end; (* "
        "logged once *)",
        "end;",
        "",
        "procedure " + name +
            ".Draw(Canvas: TCanvas; const ARect: TRect; AColor, ABorderColor: TColor; AStyle: "
            "TPenStyle; AWidth: Integer);",
        "begin",
        "  with Canvas do begin Pen.Color := ABorderColor; Pen.Style := AStyle; Pen.Width := "
        "AWidth; end; { the pen first, then the brush }",
        "  try Canvas.Brush.Color := AColor; Canvas.FillRect(ARect); finally Canvas.Refresh; end;",
        "  case AStyle of psSolid: begin Canvas.Rectangle(ARect); end; psDash: "
        "Canvas.Polyline([ARect.TopLeft, ARect.BottomRight]); end;",
        "end;",
        "",
        "constructor " + name +
            ".CreateWith(AOwner: TComponent; const ACaption: string; AKind: TShapeKind; "
            "AOptions: TShapeOptions = []);",
        "begin",
        "  inherited Create(AOwner); FCaption := ACaption; FKind := AKind; FOptions := AOptions;",
        "  try Validate; except on E: EShapeError do begin FKind := skNone; raise; end; end;",
        "end;",
        "",
        "procedure " + name + ".Reset;",
        "begin",
        "  FValue := 0;",
        "  FCaption := '';",
        "  FBusy := False;",
        "end;",
        "",
        "function " + name + ".Busy: Boolean;",
        "begin",
        "  Result := FBusy;",
        "end;",
        "",
    };
    // NOLINTEND(bugprone-suspicious-missing-comma)
    lines.insert(lines.end(), body.begin(), body.end());
}

// A unit of exactly lineCount lines (CR LF), the last one "end.", of
// classes whose methods add themselves in the given way.
template <typename AddImplementation>
inline std::string GenerateUnitOf(int lineCount, AddImplementation addImplementation) {
    // One class for every 64 lines: a declaration of 12 and a plain implementation of 51 make 63,
    // so a plain unit has about one block for each class. lineCount must be at least 64, since the
    // remainder by classes below needs one class or more.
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
    // Stops at lineCount - 1 to leave room for the closing line. For 640 lines there are 10
    // classes, and 8 + 120 + 2 = 130 lines stand before the loop. Ten plain blocks bring that to
    // 640; dense ones take 15 rounds to reach 670, and from i = 10 on the names start again at
    // TWidget0. Each call must add a line, or the loop would not end.
    for (int i = 0; static_cast<int>(lines.size()) < lineCount - 1; ++i) {
        addImplementation(lines, "TWidget" + std::to_string(i % classes), i);
    }
    // The loop leaves at least this many lines, so this only cuts. In the example of 640 the plain
    // unit loses one blank line, while the dense one loses 31 and its last block stops after 5
    // lines. The closing line then makes the count exact.
    lines.resize(static_cast<std::size_t>(lineCount - 1));
    lines.push_back("end.");
    return JoinWithCrLf(lines);
}

inline std::string GenerateUnit(int lineCount) {
    return GenerateUnitOf(lineCount, AddClassImplementation);
}

// Same heading and declarations as GenerateUnit for the same lineCount; only the blocks after
// "implementation" differ, so the two can be compared at equal line counts but not at equal sizes
// in bytes.
inline std::string GenerateDenseUnit(int lineCount) {
    return GenerateUnitOf(lineCount, AddDenseImplementation);
}

}  // namespace kelvadin::bench
