/*
 * A panel that is used once: when it has finished hiding, its object is destroyed.
 */
#include "engine/ui/UIPopup.h"

#include "engine/core/Fields.h"
#include "engine/core/World.h"

namespace engine {

void UIPopup::Reflect(FieldVisitor& v) {
    UIPanel::Reflect(v);
    v.Field("popupName", popupName);
}

void UIPopup::Finish() { world().Destroy(gameObject()); }

} // namespace engine
