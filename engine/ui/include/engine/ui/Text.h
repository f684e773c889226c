#pragma once
#include "engine/ui/TextBase.h"

namespace engine {

// Plain text: every character is drawn as written.
class Text : public TextBase {
public:
    ENGINE_COMPONENT(Text)
};

} // namespace engine
