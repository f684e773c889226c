/*
 * Taps a shown full-screen ad's close button once there is one, and returns true throughout so the
 * caller waits.
 */
#include "app/AdProbe.h"

#include "app/InputDriver.h"
#include "engine/platform/ads/SimulatedAdNetwork.h"

namespace AdProbe {

bool CloseAdWhenAllowed() {
    auto* network = engine::ads::SimulatedAdNetwork::Current();
    if (!network || !network->FullScreenAdShown()) return false;
    if (engine::GameObject* close = network->ActiveCloseButton()) GameProbe::TapControl(*close);
    return true;
}

} // namespace AdProbe
