/*
 * Places the active children that have a RectTransform in rows from the parent's top edge down,
 * each row centred.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayout::Reflect(FieldVisitor& v) {
    v.Field("cellSize", cellSize);
    v.Field("spacing", spacing);
    v.Field("columns", columns);
}

void GridLayout::Arrange() {
    std::vector<RectTransform*> cells;
    for (const auto& child : gameObject()->Children())
        if (child->ActiveSelf())
            if (auto* rt = child->GetComponent<RectTransform>()) cells.push_back(rt);
    const int perRow = std::max(columns, 1);
    const glm::vec2 step = cellSize + spacing;
    for (size_t i = 0; i < cells.size(); ++i) {
        const int row = static_cast<int>(i) / perRow;
        const int column = static_cast<int>(i) % perRow;
        // The last row may be short: 5 cells in 3 columns leave it 2.
        const int inRow = std::min(perRow, static_cast<int>(cells.size()) - row * perRow);
        RectTransform& rt = *cells[i];
        rt.SetAnchor({0.5f, 1.0f}, cellSize);
        rt.pivot = {0.5f, 1.0f};
        // Centres the row about the top anchor: with 3 cells the columns sit at -1, 0 and 1 steps,
        // with 2 at -0.5 and 0.5.
        rt.anchoredPosition = {(static_cast<float>(column) - (inRow - 1) * 0.5f) * step.x, -row * step.y};
    }
}

} // namespace engine
