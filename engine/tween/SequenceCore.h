#pragma once
// The timeline behind a Sequence handle: tweens and callbacks placed at positions, played
// as one tween. See Tween.h and Sequence.h for the rules.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();

  // Layout; each refuses (false, with a warning) once the sequence has started or when
  // the tween cannot be placed. Times in microseconds.
  bool Append(const std::shared_ptr<TweenCore>& tween);
  bool Join(const std::shared_ptr<TweenCore>& tween);
  bool Insert(long long atUs, const std::shared_ptr<TweenCore>& tween);
  bool Prepend(const std::shared_ptr<TweenCore>& tween);
  bool AppendInterval(long long us);
  bool PrependInterval(long long us);
  bool InsertCallback(long long atUs, std::function<void()> callback);
  bool AppendCallback(std::function<void()> callback) { return InsertCallback(_durationUs, std::move(callback)); }

  long long CycleUs() const override { return _durationUs; }
  void SetRelative(bool relative) override;
  TweenLinkState LinkState() const override;
  bool IsLinkedTo(const Object* target) const override;
  void ReleaseAll() override;

 protected:
  void Startup() override;
  void Render(long long cycle, long long localUs) override;
  void RenderStart() override;
  void Rewind() override;
  void MarkKilledTree() override;

 private:
  struct Item {
    long long startUs = 0;
    int order = 0;  // insertion order: ties at one position play in it
    std::shared_ptr<TweenCore> tween;
    Callback callback;
  };
  bool CanEdit(std::string_view what) const;
  bool CanNest(const std::shared_ptr<TweenCore>& tween, std::string_view what);
  void Place(long long atUs, const std::shared_ptr<TweenCore>& tween);
  void Shift(long long us);
  void EnterCycle(long long cycle);
  void MoveCursor(long long to);
  void RewindChildren();

  std::vector<Item> _items;  // sorted by (startUs, order) from the start on
  long long _durationUs = 0;
  long long _lastStartUs = 0;  // where Join places the next tween
  int _nextOrder = 0;
  long long _seqCycle = -1;  // the cycle the cursor is in; -1 before the first
  long long _cursor = -1;    // position inside the cycle; -1 before its start
};

}  // namespace engine
