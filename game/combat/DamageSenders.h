#pragma once
// The links of the attacker's sender chain, in the order the chains use them:
// - DebugDamageSender: the hit becomes the last attack of the unit's viewing aid.
// - LayerCheckDamageSender: always lets the chain go on. HasEvadeUnits(units) tells whether
//   any of the units is running an active skill of the Evade family.
// - CalculationsDamageSender: damage times the unit's changeable "baseDamage".
// - AnimatorDamageSender: tells the unit animator an action happened (ends a special idle).
// - FocusMultiplierDamageSender: damage times the multiplier of the unit's attack power,
//   from the FocusMultiplicationConfig it was built with.
// - CritDamageSender: one roll; "critChance" >= roll makes damage ("critValue" + 1) times.
// - VampirismDamageSender: with at least one target, one roll; "vampirismChance" >= roll
//   heals the unit by "vampirismValue" times the damage.
// - StoreLastTargetDamageSender: the hit and its targets become the hub's last attack.
// - AttackPowerDamageSender (the hero's): for each of the first `awardCount` targets the
//   unit's "attackPower" gains trunc((1 + "attackPowerBonusScaler" + combo bonus) x focus),
//   the combo bonus being "attackPowerComboBonusScaler" on a full combo; the resource's limit
//   caps it.
// - HitDamageSender: hands the one shared hit to every target in list order.
// - MissSoundDamageSender ("MissSound sender"): plays the miss sound at the unit when the hit
//   reached nobody; it ends any chain it is put in.
// A link whose unit is gone, or lacks the part it works on, leaves the hit as it is.

#include <string>
#include <vector>

#include "game/combat/AbstractDamageSender.h"
#include "game/combat/FocusMultiplicationConfig.h"

namespace game {

class ISoundsManager;

class DebugDamageSender : public LinearDamageSender {
 public:
  using LinearDamageSender::LinearDamageSender;
  const std::string& Name() const override;

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override;
};

class LayerCheckDamageSender : public ConditionalDamageSender {
 public:
  using ConditionalDamageSender::ConditionalDamageSender;
  const std::string& Name() const override;
  static bool HasEvadeUnits(const std::vector<AbstractUnit*>& units);

 protected:
  bool IsNeedStartNextSender(DamageSenderArguments& arguments) override;
};

class CalculationsDamageSender : public LinearDamageSender {
 public:
  using LinearDamageSender::LinearDamageSender;
  const std::string& Name() const override;

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override;
};

class AnimatorDamageSender : public LinearDamageSender {
 public:
  using LinearDamageSender::LinearDamageSender;
  const std::string& Name() const override;

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override;
};

class FocusMultiplierDamageSender : public LinearDamageSender {
 public:
  FocusMultiplierDamageSender(AbstractUnit* unit, FocusMultiplicationConfig config)
      : LinearDamageSender(unit), _config(std::move(config)) {}
  const std::string& Name() const override;
  const FocusMultiplicationConfig& Config() const { return _config; }

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override;

 private:
  FocusMultiplicationConfig _config;
};

class CritDamageSender : public LinearDamageSender {
 public:
  using LinearDamageSender::LinearDamageSender;
  const std::string& Name() const override;

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override;
};

class VampirismDamageSender : public LinearDamageSender {
 public:
  using LinearDamageSender::LinearDamageSender;
  const std::string& Name() const override;

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override;
};

class StoreLastTargetDamageSender : public LinearDamageSender {
 public:
  using LinearDamageSender::LinearDamageSender;
  const std::string& Name() const override;

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override;
};

class AttackPowerDamageSender : public LinearDamageSender {
 public:
  AttackPowerDamageSender(AbstractUnit* unit, int awardCount) : LinearDamageSender(unit), _awardCount(awardCount) {}
  const std::string& Name() const override;
  int AwardCount() const { return _awardCount; }

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override;

 private:
  int _awardCount;
};

class HitDamageSender : public LinearDamageSender {
 public:
  using LinearDamageSender::LinearDamageSender;
  const std::string& Name() const override;

 protected:
  void ExecuteReceiveDamageStep(DamageSenderArguments& arguments) override;
};

class MissSoundDamageSender : public AbstractDamageSender {
 public:
  // `soundsManager` is not owned and must outlive the link; null plays through the run's
  // sounds manager (GlobalAudioPlayer).
  MissSoundDamageSender(AbstractUnit* unit, ISoundsManager* soundsManager)
      : AbstractDamageSender(unit), _soundsManager(soundsManager) {}
  const std::string& Name() const override;
  void SendDamage(DamageSenderArguments& arguments) override;

 private:
  ISoundsManager* _soundsManager;
};

}  // namespace game
