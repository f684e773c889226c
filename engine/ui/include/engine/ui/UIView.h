#pragma once
#include <string>

#include "engine/ui/UIPanel.h"

namespace engine {

// A named screen that lives in the scene; hiding deactivates it, showing brings it back.
// Several views may share a name and are shown and hidden together.
class UIView : public UIPanel {
public:
    ENGINE_COMPONENT(UIView)

    std::string viewName;

    void Reflect(FieldVisitor& v) override;

protected:
    void Finish() override;
};

} // namespace engine
