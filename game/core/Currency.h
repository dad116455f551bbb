// The game's currencies. A currency's preference-store key is its name followed by
// "Currency" ("RegularCurrency"...); SaveManager builds it, the currency counter passes one.
#pragma once

#include <cstdint>

namespace game {

enum class Currency : int32_t { Regular = 0, Premium = 1, Level = 2 };

}  // namespace game
