#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "tests/engine/UiTestSupport.h"

namespace engine::ui_test {
namespace {

// Five cells and a hidden one in rows of three: the hidden one takes no place, the second row
// of two sits centred, and rows run down from the top edge.
TEST(UiGridLayout, RowsFromTheTopWithTheLastRowCentredAndHiddenCellsSkipped) {
    UiWorld ui;
    GameObject* root = ui.world().CreateObject("UI");
    root->AddComponent<Canvas>();
    GameObject* list = ui.world().CreateObject("List", root);
    AddRect(list, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 800}}); // top edge at y 1360
    auto* grid = list->AddComponent<GridLayout>();
    grid->cellSize = {200, 100};
    grid->spacing = {20, 10};
    grid->columns = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(AddRect(ui.world().CreateObject("Cell", list), {}));
    cells[2]->gameObject()->SetActive(false);
    grid->Arrange();

    const glm::vec2 centres[] = {{320, 1310}, {540, 1310}, {760, 1310}, {430, 1200}, {650, 1200}};
    const RectTransform* shown[] = {cells[0], cells[1], cells[3], cells[4], cells[5]};
    for (int i = 0; i < 5; ++i) {
        const Rect r = shown[i]->WorldRect();
        EXPECT_NEAR(r.Center().x, centres[i].x, 1e-3f) << "cell " << i;
        EXPECT_NEAR(r.Center().y, centres[i].y, 1e-3f) << "cell " << i;
        EXPECT_NEAR(r.Size().x, 200, 1e-3f);
        EXPECT_NEAR(r.Size().y, 100, 1e-3f);
    }
}

} // namespace
} // namespace engine::ui_test
