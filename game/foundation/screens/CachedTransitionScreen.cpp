/*
 * Moves between screens by pairing a show with a hide: opening hides the previous screen first,
 * going back hides this one last.
 */
#include "game/foundation/screens/CachedTransitionScreen.h"

#include <utility>

#include "game/foundation/screens/UI.h"

namespace game {

void CachedTransitionScreen::UIAwake() {
  InitAnimatorParameters();
  InitButtons();
}

void CachedTransitionScreen::Show(CachedTransitionScreen* receiver, Action finalAct) {
  receiverScreen = receiver;
  ShowRule(receiver, std::move(finalAct));
}

void CachedTransitionScreen::ShowRule(CachedTransitionScreen* prevScreen, Action finalAct) {
  if (prevScreen) prevScreen->Hide();
  Show(std::move(finalAct));
}

void CachedTransitionScreen::BackRule(Action finalAct) {
  if (CachedTransitionScreen* receiver = receiverScreen.Get()) {
    // By default the receiver's ShowRule already hides this screen; the Hide at the end still
    // covers a missing or already shown receiver.
    if (!receiver->IsShow()) receiver->Show(this, std::move(finalAct));
    AbstractUIScreen* root = UI::Root();
    if (!root) root = AbstractUIScreen::Instance();
    if (root) root->SetCurrentScreen(receiver);
  }
  Hide();
}

}  // namespace game
