/*
 * Lays the stages out side by side toward -x while the manager is made, then lets their events
 * drive the level. A stage's trigger starts the first stage not started, a finished stage readies
 * the one after it or ends the level, and health changes refresh the progress. Stages start in
 * order, so how far the level has come is read from their own flags and not from an index. Once
 * the level is torn down, _destroyed makes starting and completing do nothing.
 */
#include "game/levels/BaseLevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/levels/StagesFactory.h"
#include "game/meta/ResourcesStatistic.h"
#include "game/services/Analytics.h"
#include "game/units/AbstractUnit.h"

namespace game {

BaseLevelManager::BaseLevelManager(Level level, IStagesFactory& stagesFactory, engine::Vector3 initialPlace,
                                   AbstractUnit* player, engine::Vector3 wallSize)
    : _lvl(std::move(level)), _initialPlace(initialPlace), _wallSize(wallSize), _playerController(player) {
  Build(stagesFactory);
  UpdateProgress();
}

BaseLevelManager::~BaseLevelManager() {
  // The next-frame routine holds a raw pointer to this manager, so it has to stop before the
  // members go.
  StopAllCoroutines();
  for (auto& s : _stages) s->Destroy();
}

void BaseLevelManager::Build(IStagesFactory& factory) {
  factory.SetHost(this);
  float width = 0;
  for (const Stage& s : _lvl.Stages) width += s.stageWidth;
  TriggerWall* left = LevelWallsGenerator::CreateWall("LevelLeftBorder", false, _initialPlace, _wallSize);
  TriggerWall* right = LevelWallsGenerator::CreateWall("LevelRightBorder", false,
                                                       _initialPlace - engine::Vector3(width, 0, 0), _wallSize);
  _walls = {left, right};
  // With the start at x 0, stage widths 20 and 30 and walls of half width 0.5, the walls stand at
  // 0 and -50 and their inner faces at -0.5 and -49.5.
  _borders._leftBorderPosition = left ? left->transform().position().x - left->HalfWidth() : _initialPlace.x;
  _borders._rightBorderPosition = right ? right->transform().position().x + right->HalfWidth() : _initialPlace.x - width;
  engine::Vector3 position = _initialPlace;
  for (std::size_t i = 0; i < _lvl.Stages.size(); ++i) {
    std::unique_ptr<ILevelStage> stage = factory.Generate(_lvl.Stages[i]);
    stage->OnComplete.Add([this](ILevelStage* s) { StageComplete(s); });
    stage->OnStartNext.Add([this](ILevelStage*) { StartNextStage(); });
    stage->OnSetProgress.Add([this](float) { UpdateProgress(); });
    const float next = i + 1 < _lvl.Stages.size() ? _lvl.Stages[i + 1].stageWidth : _lvl.Stages[i].stageWidth;
    position = stage->Init(_lvl.Stages[i], position, next);
    _stages.push_back(std::move(stage));
  }
}

engine::Vector2 BaseLevelManager::LevelRange() const {
  // The loop runs on past a match, so the furthest ready stage decides. The level grows toward -x,
  // so y is the smaller number.
  float right = _borders._rightBorderPosition;
  for (const auto& s : _stages)
    if (s->IsReady()) right = s->Range().y;
  return engine::Vector2(_borders._leftBorderPosition, right);
}

int BaseLevelManager::CompletedStages() const {
  int started = 0;
  for (const auto& s : _stages) started += s->IsStarted() ? 1 : 0;
  // A stage counts as completed once the next has started; with three stages all started the
  // answer stays 2, even after the last is beaten.
  return std::max(0, started - 1);
}

ILevelStage* BaseLevelManager::CurrentStage() const {
  ILevelStage* current = nullptr;
  for (const auto& s : _stages)
    if (s->IsStarted()) current = s.get();
  return current;
}

bool BaseLevelManager::HasUncompletedStage() const {
  return std::any_of(_stages.begin(), _stages.end(), [](const auto& s) { return !s->IsStarted(); });
}

void BaseLevelManager::StartLevel() {
  if (_started || _destroyed) return;
  _started = true;
  ++_attempt;
  _levelStartTime = engine::Time::unscaledTime();
  SendLevelPlay("Start");
  if (_stages.empty()) {
    StartCoroutine(CompleteNextFrame(this));
    return;
  }
  StartNextStage();
}

void BaseLevelManager::StartNextStage() {
  if (_destroyed) return;
  auto it = std::find_if(_stages.begin(), _stages.end(), [](const auto& s) { return !s->IsStarted(); });
  if (it == _stages.end()) return;
  (*it)->StartStage(_playerController.Get());
  _onNextStageStart.Raise();
}

void BaseLevelManager::StageComplete(ILevelStage*) {
  if (_destroyed) return;
  UpdateProgress();
  auto it = std::find_if(_stages.begin(), _stages.end(), [](const auto& s) { return !s->IsStarted(); });
  if (it == _stages.end()) {
    LevelComplete();
    return;
  }
  (*it)->PrepareStage();
  _onStageComplete.Raise();
}

void BaseLevelManager::LevelComplete() {
  if (_complete || _destroyed) return;
  // Set before the events, so a handler that leads back here cannot count the win twice.
  _complete = true;
  _progress.SetValue(1.0f);
  _onLevelComplete.Raise();
  ResourcesStatistic::AddResource(CollectedResource::CompleteLevels, 1);
  SendLevelPlay("Complete");
  // Reset after sending, so the winning event still carries its attempt number.
  _attempt = 0;
}

void BaseLevelManager::LevelFailed() { SendLevelPlay("Fail"); }

void BaseLevelManager::SendLevelPlay(const char* action) const {
  const double seconds = std::max(0.0, engine::Time::unscaledTime() - _levelStartTime);
  Analytics::LevelPlay(action, engine::AnalyticsParams{{"Duration", static_cast<int>(seconds)}, {"Attempt", _attempt}});
}

void BaseLevelManager::UpdateProgress() {
  if (_stages.empty()) {
    _progress.SetValue(_complete ? 1.0f : 0.0f);
    return;
  }
  float sum = 0;
  // Stages not started are left out, since a stage without waves reports 1 from the beginning.
  // With four stages, the first done and the second half beaten, the value is 1.5 / 4 = 0.375.
  for (const auto& s : _stages)
    if (s->IsStarted()) sum += s->Progress();
  _progress.SetValue(sum / static_cast<float>(_stages.size()));
}

engine::Routine BaseLevelManager::CompleteNextFrame(BaseLevelManager* self) {
  co_await engine::NextFrame{};
  self->LevelComplete();
}

void BaseLevelManager::DestroyLevel() {
  // Set first, so an event raised while the stages are torn down starts and completes nothing.
  _destroyed = true;
  StopAllCoroutines();
  for (auto& s : _stages) s->Destroy();
  _stages.clear();
  engine::Engine* engine = engine::Engine::Current();
  for (const auto& w : _walls)
    if (TriggerWall* wall = w.Get(); wall && engine) engine->Destroy(&wall->gameObject());
  _walls.clear();
}

}  // namespace game
