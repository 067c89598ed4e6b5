#pragma once
// How this run relates to the previous one, in 24-hour days.

namespace game {

enum class DayType { None = 0, Default = 1, DayInARow = 2, DaiInARowFail = 3 };

}  // namespace game
