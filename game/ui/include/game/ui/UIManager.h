#pragma once
#include "engine/core/Fields.h"
#include "game/foundation/Singleton.h"

class GamingView;
class FittingRoomView;

namespace Manager {

// How gameplay code reaches the two screens it drives directly.
class UIManager : public Misc::Singleton<UIManager> {
public:
    ENGINE_COMPONENT(UIManager)

    engine::Handle<GamingView> gamingView;
    engine::Handle<FittingRoomView> fittingRoomView;

    void Reflect(engine::FieldVisitor& v) override;
};

} // namespace Manager
