#pragma once
// Content records of one kind (T derives from DBObject), in content order, and which one is
// current. The current record's key is saved as an encrypted string under GetCurrentObjectTag().
//
// - CurrentObjectKey(): the saved key, read from the preferences on every access (so databases
//   with the same tag share it); when nothing is saved, the key of the first record open from
//   the start, or "" when none is.
// - CurrentObject(): the first record whose key is CurrentObjectKey(); else the first record
//   open from the start; else null. A saved key of a record no longer in the content falls back
//   this way and nothing is written back.
// - CurrentObject(record): when the record's key differs from CurrentObjectKey(), saves it and
//   raises setObject; selecting the current record again does nothing.
// - CurrentObjectIndex(): CurrentObject()'s position in objectsList, or -1.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/prefs/EncryptedPrefs.h"

namespace game {

template <class T>
class Database {
 public:
  virtual ~Database() = default;

  std::vector<T> objectsList;
  engine::Event<> setObject;

  virtual int CurrentObjectIndex() const {
    const T* current = CurrentObject();
    if (!current) return -1;
    return static_cast<int>(current - objectsList.data());
  }

  virtual const T* CurrentObject() const { return const_cast<Database*>(this)->FindCurrent(); }
  virtual T* CurrentObject() { return FindCurrent(); }
  virtual void CurrentObject(const T& record) {
    if (record.SecretUniqueKey == CurrentObjectKey()) return;
    CurrentObjectKey(record.SecretUniqueKey);
    setObject.Raise();
  }

  virtual std::string CurrentObjectKey() const {
    const T* first = FirstOpenOnStart();
    return engine::EncryptedPrefs::GetString(GetCurrentObjectTag(), first ? first->SecretUniqueKey : std::string());
  }
  virtual void CurrentObjectKey(const std::string& key) { engine::EncryptedPrefs::SetString(GetCurrentObjectTag(), key); }

  // The preference key under which the current record's key is saved.
  virtual std::string GetCurrentObjectTag() const = 0;

  engine::EventToken SubscribeToUpdateObject(std::function<void()> action) { return setObject.Add(std::move(action)); }
  bool UnsubscribeToUpdateObject(engine::EventToken token) { return setObject.Remove(token); }
  // Raises setObject.
  void SetObject() { setObject.Raise(); }

  // Gives each record without a key its run-time key (logged; see GuidObject).
  void OnLoaded(const std::string& where = {}) {
    for (std::size_t i = 0; i < objectsList.size(); ++i) {
      objectsList[i].OnLoaded(where + ".objectsList[" + std::to_string(i) + "]");
    }
  }

 private:
  T* FindCurrent() {
    std::string key = CurrentObjectKey();
    for (T& record : objectsList)
      if (record.SecretUniqueKey == key) return &record;
    return const_cast<T*>(FirstOpenOnStart());
  }
  const T* FirstOpenOnStart() const {
    for (const T& record : objectsList)
      if (record.isOpenOnStart) return &record;
    return nullptr;
  }
};

}  // namespace game
