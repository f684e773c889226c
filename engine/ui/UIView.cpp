/*
 * A panel that is kept for reuse: hiding only deactivates its object.
 */
#include "engine/ui/UIView.h"

#include "engine/core/Fields.h"

namespace engine {

void UIView::Reflect(FieldVisitor& v) {
    UIPanel::Reflect(v);
    v.Field("viewName", viewName);
}

void UIView::Finish() { gameObject()->SetActive(false); }

} // namespace engine
