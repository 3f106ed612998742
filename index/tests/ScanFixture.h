#pragma once
// Scans text in memory into a routine list and an object box that starts
// with "All", and frees the entries afterwards.

#include <string>
#include <vector>

#include "index/RoutineList.h"
#include "index/UnitScanner.h"
#include "rtl/TStringList.h"

namespace kelvadin::index::testing {

struct Scanned {
    Scanned() { objects.Add("All"); }
    ~Scanned() { FreeEntries(list); }
    Scanned(const Scanned&) = delete;
    Scanned& operator=(const Scanned&) = delete;

    const RoutineEntry& Entry(int i) const { return *list.Get(i); }
    std::vector<std::string> Objects() const {
        std::vector<std::string> items;
        for (int i = 0; i < objects.Count(); ++i)
            items.push_back(objects.Get(i).str());
        return items;
    }

    TListp list;
    rtl::TStringList objects;
};

inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

inline void ScanInto(Scanned& scanned, const std::vector<std::string>& lines) {
    ScanText(JoinLines(lines), scanned.list, scanned.objects);
}

}  // namespace kelvadin::index::testing
