#include "controls/CheckRules.h"

namespace kelvadin::controls {

TCheckBoxState ToggledState(TCheckBoxState state, bool allowGrayed) {
    switch (state) {
        case cbUnchecked:
            return allowGrayed ? cbGrayed : cbChecked;
        case cbChecked:
            return cbUnchecked;
        case cbGrayed:
            return cbChecked;
    }
    return cbUnchecked;  // not a state a box can hold; start the cycle again
}

}  // namespace kelvadin::controls
