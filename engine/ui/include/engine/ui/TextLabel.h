#pragma once
#include "engine/ui/TextBase.h"

namespace engine {

// Rich text: with richText on, the style tags <b>, <i>, <u>, <s>, <color=...>, <size=...> and
// their closing forms style the text instead of being drawn; other angle brackets are drawn.
class TextLabel : public TextBase {
public:
    ENGINE_COMPONENT(TextLabel)

    bool richText = true;

    void Reflect(FieldVisitor& v) override;
    std::string DisplayedText() const override;
};

} // namespace engine
