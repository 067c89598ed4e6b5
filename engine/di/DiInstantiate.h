#pragma once
// Copies of object templates made through a container: every IConstructable component of
// the copy (children included) gets Construct before its Awake. The copy is built inactive,
// injected, then activated as TemplateRegistry::Instantiate would (so a copy asked for
// inactive is injected now and awakes on its first activation). See engine/scene/Templates.h.

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Templates.h"

namespace engine {

class DiContainer;
class GameObject;
class Transform;

GameObject* DiInstantiate(DiContainer& container, TemplateRegistry& registry, const std::string& name,
                          const InstantiateOptions& options);
GameObject* DiInstantiate(DiContainer& container, TemplateRegistry& registry, const std::string& name,
                          Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* DiInstantiate(DiContainer& container, TemplateRegistry& registry, const std::string& name,
                          const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace engine
