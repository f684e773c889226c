/*
 * Registers the UI component types with ComponentRegistry in one call. A new UI component needs
 * both its include and a Register line here.
 */
#include "engine/ui/UiComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoundPlayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIPopup.h"
#include "engine/ui/UIView.h"

namespace engine {

void RegisterUiComponents() {
    // Only concrete types are listed. TextBase, which TextLabel builds on, and UIPanel, which
    // UIView and UIPopup build on, have no entry of their own; their fields come in through the
    // derived Reflect methods, which call the base version first.
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<InputField>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<TextLabel>();
    ComponentRegistry::Register<ProgressBar>();
    ComponentRegistry::Register<GridLayout>();
    ComponentRegistry::Register<UIView>();
    ComponentRegistry::Register<UIPopup>();
    ComponentRegistry::Register<UILayer>();
    ComponentRegistry::Register<SoundPlayer>();
}

} // namespace engine
