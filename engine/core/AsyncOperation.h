#pragma once
// A long operation (a scene load) that routines can wait for with `co_await op`.
// Polled once per frame in the routine phase until IsDone().

#include <memory>

namespace engine {

enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool IsDone() const { return _isDone; }
  // 0..1; a scene load reports 0.9 when loaded and waiting to activate, 1 when done.
  float Progress() const { return _progress; }
  // False when the operation ended without doing its work (an unknown scene).
  bool Succeeded() const { return _succeeded; }
  bool allowSceneActivation = true;
  ThreadPriority priority = ThreadPriority::Normal;

  void SetProgress(float p) { _progress = p; }
  void Finish(bool succeeded) {
    _succeeded = succeeded;
    _progress = succeeded ? 1.0f : _progress;
    _isDone = true;
  }

 private:
  bool _isDone = false;
  bool _succeeded = false;
  float _progress = 0;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
