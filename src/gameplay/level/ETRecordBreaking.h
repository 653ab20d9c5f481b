#pragma once

namespace carline {

// Which records a won level broke.
enum class ETRecordBreaking { e_trb_null = 0, e_trb_grade = 1, e_trb_gas = 2, e_trb_gg = 3 };

}  // namespace carline
