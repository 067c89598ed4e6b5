#pragma once
// Counts how often each meta screen was shown. Least form: bound at start-up, nothing kept.

namespace game {

class MetaScreensStatistic {};

}  // namespace game
