#include "scenario.h"

#include <algorithm>

namespace rova_sim {

bool FailureSchedule::fails(std::uint64_t call_number) const {
    return always ||
           std::find(call_numbers.begin(), call_numbers.end(), call_number) != call_numbers.end();
}

}  // namespace rova_sim
