// The drawing pass: paper, grid, the five walks over the variables, border, titles and the
// statistics.
#include <malloc.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/Numeric.h"
#include "render/Canvas.h"
#include "render/MongeDrawer.h"
#include "script/MessageIds.h"
#include "script/ObjectKinds.h"
#include "script/Runtime.h"

namespace qv {
namespace {

// The status bar panel that shows what the program is doing.
constexpr int StatusPanel = 3;

// Groups are followed this deep at most: a group may hold itself.
constexpr int MaxGroupDepth = 64;

long long HeapKilobytes() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<long long>((info.uordblks + info.hblkhd) / 1024);
}

std::string DurationText(std::chrono::steady_clock::duration elapsed) {
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return std::to_string(ms / 60000) + ":" + std::to_string((ms / 1000) % 60) + "." + std::to_string(ms % 1000);
}

}  // namespace

bool TMongeDrawer::Due(const TQVObject& object) const {
    // Shown, and new since the last pass (everything on a full redraw).
    const long long shown = m_runtime.run.shownSteps, marker = m_markerAtStart;
    const long long made = object.step, second = object.stepCopy;
    return (made <= shown || second <= shown) && (made >= marker || second >= marker);
}

bool TMongeDrawer::PassTakes(TPass pass, const TQVObject& object) const {
    const TObjectKind kind = object.Kind();
    switch (pass) {
        case TPass::Fills: return kind == TObjectKind::Fill;
        case TPass::FixedPictures:
            return kind == TObjectKind::Image && static_cast<const TQVImage&>(object).flag == 0;
        case TPass::Objects:
            return object.AsDrawable() && kind != TObjectKind::Label &&
                   !(kind == TObjectKind::Image && static_cast<const TQVImage&>(object).flag == 0);
        case TPass::Captions: return kind == TObjectKind::Label;
        case TPass::Points: return kind == TObjectKind::Point;
    }
    return false;
}

void TMongeDrawer::WalkList(const TQVS& list, const std::string& name, TPass pass, int depth) {
    const int count = static_cast<int>(list.Count());
    int index = -1;
    for (TQVObject* object : list) {
        ++index;
        if (pass == TPass::Fills) {
            // Fills are taken only straight from the variables, never from groups.
            if (auto* fill = ObjectCast<TFillArea>(object); fill && Due(*fill)) {
                DrawFill(*fill);
                ++m_objectsDrawn;
            }
            continue;
        }
        if (auto* group = ObjectCast<TQVQVS>(object)) {
            if (group->Items() && depth < MaxGroupDepth) WalkList(*group->Items(), name + ":", pass, depth + 1);
            continue;
        }
        TDrawObject* drawable = object->AsDrawable();
        if (!drawable || !PassTakes(pass, *object) || !Due(*object)) continue;
        // A group's elements are named by the group and their position in it.
        m_currentName = !name.empty() && name.back() == ':' ? name + std::to_string(index) : name;
        m_currentIndex = index;
        m_currentCount = count;
        DrawObject(*drawable);
        ++m_objectsDrawn;
    }
}

void TMongeDrawer::DrawAll() {
    const auto start = std::chrono::steady_clock::now();
    TRunState& run = m_runtime.run;
    TRunHost& host = m_runtime.Host();
    const TMessages& messages = m_runtime.Messages();
    const TGridSettings& grid = m_runtime.Settings().Grid;

    BeginDrawing();
    m_plotter.selection = false;
    // A grid on the screen lies under everything, so it forces a full redraw.
    if (grid.On && !grid.Print) run.redrawFrom = 0;
    m_markerAtStart = run.redrawFrom;
    m_objectsDrawn = 0;

    const Real titleDrop = ReferenceTextDrop() + m_projection.sheet.innerMargin;
    if (m_markerAtStart == 0) {
        ClearSheet(titleDrop);
        if (grid.On && (m_plotter.outputMode || !grid.Print)) DrawGrid();
    }

    // The labels of this pass, gathered by pixel while the objects are drawn.
    m_labels.clear();
    m_descriptions = std::make_unique<TDescriptionTable>(m_runtime.Objects().DrawableCount());
    // A pass that ends by a failure leaves no table behind for objects drawn later.
    struct TTableGuard {
        std::unique_ptr<TDescriptionTable>& table;
        ~TTableGuard() { table.reset(); }
    } tableGuard{m_descriptions};
    host.StatusText(StatusPanel, messages.Text(TMsg::FillsAndPictures));
    auto walk = [&](TPass pass) {
        for (const TQVS* list : m_runtime.Lists().Named()) WalkList(*list, list->Name(), pass, 0);
    };
    walk(TPass::Fills);
    walk(TPass::FixedPictures);
    host.StatusText(StatusPanel, messages.Text(TMsg::Objects));
    m_suppressSymbols = true;
    walk(TPass::Objects);
    m_suppressSymbols = false;
    host.StatusText(StatusPanel, messages.Text(TMsg::Labels));
    DrawDescriptions();
    walk(TPass::Captions);
    host.StatusText(StatusPanel, messages.Text(TMsg::PointSymbols));
    // Point symbols last, on top of lines, fills and labels.
    walk(TPass::Points);

    run.redrawFrom = run.shownSteps + 1;
    host.StatusText(StatusPanel, messages.Text(TMsg::BorderAndTitles));
    DrawBorderLine();
    DrawTitles(titleDrop);

    m_statistics.markerAtStart = m_markerAtStart;
    m_statistics.shownSteps = run.shownSteps;
    m_statistics.objectsDrawn = m_objectsDrawn;
    m_statistics.elapsed = std::chrono::steady_clock::now() - start;
    host.StatusText(StatusPanel, messages.Text(TMsg::Drawn));
    host.StatisticsLine(8, "!: " + std::to_string(m_runtime.AnonymousListCount()) + " A: " +
                               std::to_string(HeapKilobytes()) + " KB");
    host.StatisticsLine(9, std::to_string(m_markerAtStart) + ", " + std::to_string(run.shownSteps));
    host.StatisticsLine(10, "Vykresleno: " + std::to_string(m_objectsDrawn) + " objektů");
    host.StatisticsLine(11, "Doba kreslení: " + DurationText(m_statistics.elapsed));
}

}  // namespace qv
