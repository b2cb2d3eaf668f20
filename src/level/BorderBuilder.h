// BorderBuilder: sizes and places the level's borders, their drawings, the floor and the finish arch.
//
// For a level of L = sections x (SectionHeight + 1) + 2 x EdgesHeight rows the
// playing field is x from -w/2 to w/2 and y from 0 to L (w = SectionWidth).
// The physics borders are unit objects in the level frame, scaled and centred
// around the field (their corners overlap); the drawings stand on the floor of
// the rendered level. The finish arch stands at the tracker's finish line, L - e.
#pragma once

#include "platform/core/Component.h"

class FloorRenderer;
class LevelSetting;
class Transform;

class BorderBuilder : public Component {
public:
    // --- assembly
    void SetSettings(const LevelSetting* settings) { m_Settings = settings; }
    void SetBorders(Transform* start, Transform* end, Transform* left, Transform* right) {
        m_startBorder = start;
        m_endBorder = end;
        m_leftBorder = left;
        m_rightBorder = right;
    }
    void SetBorderRenderers(Transform* start, Transform* end, Transform* left, Transform* right) {
        m_startBorderRenderer = start;
        m_endBorderRenderer = end;
        m_leftBorderRenderer = left;
        m_rightBorderRenderer = right;
    }
    void SetFloorRenderer(FloorRenderer* floor) { m_floorRenderer = floor; }
    void SetFinishArchRenderer(Transform* arch) { m_finishArchRenderer = arch; }

    // --- building
    /// Scales then places everything for a level of `sectionCount` sections.
    /// Missing pieces are skipped (an error is logged once).
    void BuildBorders(int sectionCount);
    /// The level length L for `sectionCount` sections, in integer rows.

private:
    void ScaleSetup(int length);
    void PositionSetup(int sectionCount);

    const LevelSetting* m_Settings = nullptr;
    Transform* m_startBorder = nullptr;
    Transform* m_endBorder = nullptr;
    Transform* m_leftBorder = nullptr;
    Transform* m_rightBorder = nullptr;
    FloorRenderer* m_floorRenderer = nullptr;
    Transform* m_startBorderRenderer = nullptr;
    Transform* m_endBorderRenderer = nullptr;
    Transform* m_leftBorderRenderer = nullptr;
    Transform* m_rightBorderRenderer = nullptr;
    Transform* m_finishArchRenderer = nullptr;
    mutable bool m_reportedMissing = false;
};
