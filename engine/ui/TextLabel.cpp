#include "engine/ui/TextLabel.h"

#include <array>

#include "engine/core/Fields.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 6> kTags{"b", "i", "u", "s", "color", "size"};

// The length of the style tag starting at text[at] ('<'), or 0 when it is not one: other text in
// angle brackets is drawn as written.
size_t TagLength(std::string_view text, size_t at) {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(at + 1, close - at - 1);
    const bool closing = inner.starts_with('/');
    if (closing) inner.remove_prefix(1);
    const size_t equals = inner.find('=');
    const std::string_view tag = inner.substr(0, equals);
    if (closing && equals != std::string_view::npos) return 0;
    for (std::string_view known : kTags)
        if (tag == known) return close - at + 1;
    return 0;
}

} // namespace

void TextLabel::Reflect(FieldVisitor& v) {
    TextBase::Reflect(v);
    v.Field("richText", richText);
}

std::string TextLabel::DisplayedText() const {
    if (!richText) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t tag = text[i] == '<' ? TagLength(text, i) : 0;
        if (tag > 0) {
            i += tag;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

} // namespace engine
