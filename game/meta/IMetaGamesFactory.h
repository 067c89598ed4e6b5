#pragma once
// Makes the meta game of a type. Least form: no operations yet.

namespace game {

class IMetaGamesFactory {
 public:
  virtual ~IMetaGamesFactory() = default;
};

}  // namespace game
