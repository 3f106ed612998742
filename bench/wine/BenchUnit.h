#pragma once
// A generated unit with a given number of lines and of routines, for the
// measurements under Wine: classes of a hundred methods each (constructors,
// destructors, procedures and functions), one-line comments in braces
// between the routines, CR LF line ends and "end." on the last line. The
// last routine is named LastRoutine, which no other row contains.

#include <string>
#include <vector>

#include "bench/GeneratedUnit.h"

namespace kelvadin::bench {

inline std::string BenchRoutineHeader(int index, int routines) {
    const std::string object = "TBench" + std::to_string(index / 100);
    if (index == routines - 1)
        return "procedure " + object + ".LastRoutine(Sender: TObject);";
    const std::string n = std::to_string(index);
    switch (index % 10) {
        case 0:
            return "constructor " + object + ".Create" + n + "(AOwner: TComponent);";
        case 1:
            return "destructor " + object + ".Destroy" + n + ";";
        default:
            if (index % 2 == 0)
                return "procedure " + object + ".Method" + n + "(Sender: TObject);";
            return "function " + object + ".Value" + n + ": Integer;";
    }
}

// Each routine takes four lines and a blank one; what the lines leave over
// is spread between the routines as comment lines. Gives "" when the
// routines do not fit.
inline std::string GenerateBenchUnit(int lineCount, int routines) {
    std::vector<std::string> lines = {
        "unit Bench;",    "", "interface", "", "uses", "  SysUtils, Classes, Controls;", "",
        "implementation", ""};
    const int header = static_cast<int>(lines.size());
    const int spare = lineCount - header - 1 - routines * 5;
    if (routines < 1 || spare < 0)
        return {};
    for (int i = 0; i < routines; ++i) {
        lines.push_back(BenchRoutineHeader(i, routines));
        lines.push_back("begin");
        lines.push_back("  Inc(FCount); { one statement }");
        lines.push_back("end;");
        lines.push_back("");
        const int comments = spare / routines + (i < spare % routines ? 1 : 0);
        for (int c = 0; c < comments; ++c)
            lines.push_back("{ filler line " + std::to_string(c) + " of routine " +
                            std::to_string(i) + " }");
    }
    lines.push_back("end.");
    return JoinWithCrLf(lines);
}

}  // namespace kelvadin::bench
