#include "scenario.h"

#include <algorithm>

namespace Simulator {

bool FailureSchedule::fails(std::uint64_t callNumber) const {
    return always ||
           std::find(callNumbers.begin(), callNumbers.end(), callNumber) != callNumbers.end();
}

}  // namespace Simulator
