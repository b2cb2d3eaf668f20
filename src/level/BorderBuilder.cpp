// BorderBuilder: sizes and places the level's borders, their drawings, the floor and the finish arch.
#include "level/BorderBuilder.h"

#include "level/FloorRenderer.h"
#include "level/LevelGeometry.h"
#include "level/LevelSetting.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace {
void Scale(Transform* t, glm::vec3 s) {
    if (t) t->SetLocalScale(s);
}
void Place(Transform* t, glm::vec3 p) {
    if (t) t->SetLocalPosition(p);
}
}  // namespace

// --- building

void BorderBuilder::BuildBorders(int sectionCount) {
    // ScaleSetup and PositionSetup dereference the settings unchecked, so nothing may go past this
    // point without them.
    if (!m_Settings) {
        GetEngine().log.Error("BorderBuilder: no LevelSetting set; borders not built");
        return;
    }
    const bool complete = m_startBorder && m_endBorder && m_leftBorder && m_rightBorder && m_floorRenderer &&
                          m_startBorderRenderer && m_endBorderRenderer && m_leftBorderRenderer &&
                          m_rightBorderRenderer && m_finishArchRenderer;
    // The flag is never cleared, so later builds stay silent even if other pieces go missing; the
    // pieces that are set are still sized and placed.
    if (!complete && !m_reportedMissing) {
        GetEngine().log.Error(
            "BorderBuilder: some borders, drawings, the floor or the finish arch are not set");
        m_reportedMissing = true;
    }
    // With SectionHeight 10 and EdgesHeight 5, three sections give 3 x 11 + 10 = 43 rows.
    ScaleSetup(LevelGeometry(*m_Settings).Length(sectionCount));
    PositionSetup(sectionCount);
}

void BorderBuilder::ScaleSetup(int length) {
    const float w = static_cast<float>(m_Settings->SectionWidth());
    const float l = static_cast<float>(length);
    if (m_floorRenderer) m_floorRenderer->SetScale(glm::vec3(w, 0.1f, l));
    // The two extra units cover the thickness of both side borders: for w = 9 the bar runs from
    // -5.5 to 5.5 and closes the corners.
    Scale(m_startBorder, glm::vec3(w + 2.0f, 1.0f, 1.0f));
    Scale(m_endBorder, glm::vec3(w + 2.0f, 1.0f, 1.0f));
    Scale(m_leftBorder, glm::vec3(1.0f, l + 2.0f, 1.0f));
    Scale(m_rightBorder, glm::vec3(1.0f, l + 2.0f, 1.0f));
    Scale(m_startBorderRenderer, glm::vec3(w + 2.0f, 0.5f, 1.0f));
    Scale(m_endBorderRenderer, glm::vec3(w + 2.0f, 0.5f, 1.0f));
    // Physics borders carry the level's length on y, their drawings on z, because the rendered
    // level lies on the x-z plane.
    Scale(m_leftBorderRenderer, glm::vec3(1.0f, 0.5f, l + 2.0f));
    Scale(m_rightBorderRenderer, glm::vec3(1.0f, 0.5f, l + 2.0f));
}

void BorderBuilder::PositionSetup(int sectionCount) {
    const LevelGeometry geometry(*m_Settings);
    const float l = static_cast<float>(geometry.Length(sectionCount));
    const float side = geometry.HalfWidth() + 0.5f;  // a side border's centre, half a unit outside the field
    // For a unit mesh 0.1 thick, the centre at -0.55 puts the floor's top at -0.5, where the
    // drawings, 0.5 high and centred at -0.25, have their lower edge.
    if (m_floorRenderer) Place(&m_floorRenderer->GetTransform(), glm::vec3(0.0f, -0.55f, l / 2.0f));
    // One unit thick, it spans y -1 to 0, so its inner edge is the field's bottom; the end border
    // likewise spans L to L + 1.
    Place(m_startBorder, glm::vec3(0.0f, -0.5f, 0.0f));
    Place(m_startBorderRenderer, glm::vec3(0.0f, -0.25f, -0.5f));
    Place(m_endBorder, glm::vec3(0.0f, l + 0.5f, 0.0f));
    Place(m_endBorderRenderer, glm::vec3(0.0f, -0.25f, l + 0.5f));
    // Centred at half the length and two units longer, it runs from -1 to L + 1, level with the
    // outer edges of the start and end borders.
    Place(m_leftBorder, glm::vec3(-side, l / 2.0f, 0.0f));
    Place(m_leftBorderRenderer, glm::vec3(-side, -0.25f, l / 2.0f));
    Place(m_rightBorder, glm::vec3(side, l / 2.0f, 0.0f));
    Place(m_rightBorderRenderer, glm::vec3(side, -0.25f, l / 2.0f));
    // The arch's x is fixed by its model, whose pivot is its right foot.
    Place(m_finishArchRenderer, glm::vec3(5.5f, 0.0f, geometry.FinishLineY(sectionCount)));
}
