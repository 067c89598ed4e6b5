#pragma once
// The persistent root of the screens. When its object is created it marks the object to
// survive scene loads and runs Init, which collects the CachedTransitionScreen of every
// direct child of its transform, in child order (deeper objects are not collected).
// Lookups by type compare the exact run-time type. Setting CurrentScreen calls the
// screen's BecomeCurrentScreen().

#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/foundation/utility/Singletone.h"

namespace game {

class AbstractUIScreen : public Singletone<AbstractUIScreen> {
 public:
  AbstractUIScreen() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::vector<engine::Ref<CachedTransitionScreen>> screens;

  void Awake() override;
  virtual void Init();

  CachedTransitionScreen* CurrentScreen() const { return currentScreen.Get(); }
  void SetCurrentScreen(CachedTransitionScreen* screen);

  template <class T>
  T* GetScreen() const {
    for (const auto& s : screens)
      if (CachedTransitionScreen* screen = s.Get(); screen && typeid(*screen) == typeid(T))
        return static_cast<T*>(screen);
    return nullptr;
  }
  template <class T>
  void Show() {
    if (T* screen = GetScreen<T>()) screen->Show();
  }
  template <class T>
  void Hide() {
    if (T* screen = GetScreen<T>()) screen->Hide();
  }
  void HideAll();

 protected:
  engine::Ref<CachedTransitionScreen> currentScreen;
};

}  // namespace game
