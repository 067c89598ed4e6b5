#pragma once
// A saved date: plain text under the key in the round-trip form
// ("2020-05-04T13:02:07.1234567+03:00" local, "...Z" UTC, no suffix unspecified), so the
// kind and the exact ticks survive. Absent or empty text reads the smallest date
// (0001-01-01 00:00). Text that does not parse logs a warning and reads the smallest date; it
// stays stored (a save of that same default is held back) until the game assigns another date.

#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "game/foundation/storage/StorageData.h"

namespace game {

class DateTimeStorageData : public StorageData<engine::DateTime> {
 public:
  explicit DateTimeStorageData(std::string key);
  DateTimeStorageData(std::string key, bool autoSave);

  void Init() override;
  void Save() override;

 private:
  std::optional<std::string> _unreadableText;  // stored text that did not parse
};

}  // namespace game
