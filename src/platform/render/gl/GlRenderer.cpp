// GlRenderer: the frame: cameras, instanced meshes, decals, passes, canvas.
#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderSurface.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlRenderTarget.h"
#include "platform/render/gl/GlShaders.h"

namespace {
// Draws a frame in two calls: Render, then RenderOverlay, which also serves a requested capture
// and presents. Render gathers the enabled renderers into sorted lists, uploads one instance
// buffer for the frame and runs DrawCamera per camera: opaque meshes, background, blended meshes,
// sprites, then the passes' world quads; the canvas follows. DrawMeshes finds its instances by
// their place in the sorted list, so list and buffer must not change between Collect and the last
// camera. What sits on texture units 0 and 1 is agreed between PlainSlot, UseMaterial and
// DrawMeshes.
void SetColorUniform(GLint location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}
}  // namespace

// ---------------------------------------------------------------- creation

std::unique_ptr<GlRenderer> GlRenderer::Create(RenderSurface& surface, std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(surface));
    if (!renderer->Build(error)) return nullptr;
    return renderer;
}

// The split form of Create: the renderer returned has its shaders under way but no uniforms,
// buffers or batch yet, so it must not draw until Finish has returned true.
std::unique_ptr<GlRenderer> GlRenderer::Start(RenderSurface& surface, std::string& error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(surface));
    if (!renderer->StartBuild(error)) return nullptr;
    return renderer;
}

bool GlRenderer::Finish(std::string& error) { return FinishBuild(error); }

GlRenderer::~GlRenderer() {
}

// The second half is skipped when the first fails, so the error text is that of the first failure.
bool GlRenderer::Build(std::string& error) { return StartBuild(error) && FinishBuild(error); }

bool GlRenderer::StartBuild(std::string& error) {
    // Checked before any shader is started. An unreadable version counts as 0 in the browser and
    // is refused here too.
    if (GlVersion() < 30) {
        error =
            "the GL context is older than OpenGL ES 3.0 (version " + std::to_string(GlVersion()) + ")";
        return false;
    }
    GlProgram::AskForParallelCompile();
    m_meshProgram.Start("mesh", gl_shaders::MESH_VERTEX, gl_shaders::MESH_FRAGMENT);
    m_quadProgram.Start("quad", gl_shaders::QUAD_VERTEX, gl_shaders::QUAD_FRAGMENT);
    return true;
}

bool GlRenderer::FinishBuild(std::string& error) {
    if (!m_meshProgram.Finish(error) || !m_quadProgram.Finish(error)) return false;
    const GlProgram& p = m_meshProgram;
    // Filled by position, so the order of these lookups must match the order of m_u's fields.
    m_u = {p.Uniform("u_viewProj"),    p.Uniform("u_mode"),       p.Uniform("u_topColor"),
           p.Uniform("u_bottomColor"), p.Uniform("u_texture"),    p.Uniform("u_texture2"),
           p.Uniform("u_sunDirection"), p.Uniform("u_sunColor"), p.Uniform("u_skyColor"),
           p.Uniform("u_groundColor"), p.Uniform("u_eye")};
    // The samplers' units never change.
    m_state.UseProgram(p.Id());
    // Unit 0 takes the texture UseMaterial binds or a plain batch's first one, unit 1 the second
    // plain texture that DrawMeshes binds.
    glUniform1i(m_u.texture, 0);
    glUniform1i(m_u.texture2, 1);
    // Matches neither mode 0 nor 2, so the first UseMaterial sends the uniform to the new program.
    m_mode = -1;
    // A newly linked program starts with default uniform values; cached ones from an earlier
    // program would wrongly suppress the first sends.
    m_meshUniforms.Forget();
    m_instances.Create();
    // Has to follow the quad program's Finish, because Create looks up its uniforms.
    m_quads.Create(m_quadProgram, m_resources);
    m_cameras.reserve(8);
    m_items.reserve(1024);
    m_instanceData.reserve(1024);
    m_spriteRenderers.reserve(256);
    m_sprites.reserve(256);
    return true;
}

void GlRenderer::DropGpuObjects() {
    m_resources.Drop();
    m_quads.Drop();
    m_instances.Drop();
    m_meshProgram.Drop();
    m_quadProgram.Drop();
    m_instanceBuffer = 0;
    m_u = {};
    // Comes after the deletions, which change bindings behind the state's back; deleted names may
    // also be handed out again.
    m_state.Forget();
}

bool GlRenderer::RebuildGpuObjects(std::string& error) {
    DropGpuObjects();  // whatever is left of a rebuild that failed half way
    return Build(error);
}

// ---------------------------------------------------------------- frame

bool GlRenderer::Plain(const Material& material) {
    // Plain materials differ in colour, gloss, tiling, lit or unlit and a choice of texture, which
    // travel with the instance. They can therefore share one batch, while blended and gradient
    // materials need state or uniforms of their own.
    const Shading shading = material.GetShading();
    return material.Blend() == BlendMode::Opaque && (shading == Shading::Lit || shading == Shading::Unlit);
}

// Gives a plain material's texture one of two places for this frame: 0 means no texture, 1 and 2
// the places in order of first use, -1 no place left. With textures A, B, A, C the answers are 1,
// 2, 1, -1, and the meshes using C are batched by material instead.
int GlRenderer::PlainSlot(const Texture* texture) {
    if (!texture) return 0;
    for (int i = 0; i < 2; ++i) {
        if (m_plainTextures[i] == texture) return i + 1;
        if (!m_plainTextures[i]) {
            m_plainTextures[i] = texture;
            return i + 1;
        }
    }
    return -1;
}

// Builds the frame's lists once for all cameras: filter, sort, then write the instances in sorted
// order. Nothing is culled per camera, so each of them draws the same items.
void GlRenderer::Collect(Scene& scene) {
    m_cameras.clear();
    m_items.clear();
    m_spriteRenderers.clear();
    m_plainTextures[0] = m_plainTextures[1] = nullptr;
    // The renderers that are enabled now, from the scene's rosters: nothing else is searched.
    for (MeshRenderer* mr : scene.Roster<MeshRenderer>().Members()) {
        // Later steps dereference both pointers unchecked, so a renderer lacking either is left
        // out here.
        if (!mr->GetMesh() || !mr->SharedMaterial()) continue;
        const Material* material = mr->SharedMaterial();
        const glm::mat4 model = mr->GetTransform().LocalToWorldMatrix();
        // 0 is opaque, 1 opaque but mirrored, 2 blended. A scale of (-1, 1, 1) has determinant -1
        // and gives 1, since mirroring turns the triangles' winding round; blended items need no
        // such split because they are drawn without culling.
        int order = 0;
        if (material->Blend() != BlendMode::Opaque)
            order = 2;
        else if (glm::determinant(glm::mat3(model)) < 0.0f)
            order = 1;
        const int slot = Plain(*material) ? PlainSlot(material->MainTexture()) : -1;
        // A null batch stands for the shared plain batch. A material with a batch of its own gets
        // texture place 1, the one on unit 0, where UseMaterial binds its texture or white.
        m_items.push_back({material, slot >= 0 ? nullptr : material, mr->GetMesh(), order, slot >= 0 ? slot : 1,
                           mr->Sequence(), model});
    }
    for (SpriteRenderer* sr : scene.Roster<SpriteRenderer>().Members())
        if (sr->GetSprite()) m_spriteRenderers.push_back(sr);
    for (Camera* camera : scene.Roster<Camera>().Members()) m_cameras.push_back(camera);
    // Cameras by depth, then creation order; insertion sort allocates nothing.
    auto before = [](const Camera* a, const Camera* b) {
        // The sequence settles equal depths, so such cameras do not swap places between frames.
        return a->Depth() != b->Depth() ? a->Depth() < b->Depth() : a->Sequence() < b->Sequence();
    };
    for (std::size_t i = 1; i < m_cameras.size(); ++i) {
        for (std::size_t j = i; j > 0 && before(m_cameras[j], m_cameras[j - 1]); --j)
            std::swap(m_cameras[j], m_cameras[j - 1]);
    }
    // Order comes first because FirstBlendedItem and the culling switches rely on it. Batch and
    // mesh then bring together what one instanced call can draw; their pointer order has no
    // meaning beyond grouping. The sequence keeps items within a group in a steady order.
    std::sort(m_items.begin(), m_items.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.batch != b.batch) return std::less<const Material*>()(a.batch, b.batch);
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.index < b.index;
    });
    static const int glossId = Material::PropertyToID("_Glossiness");
    m_instanceData.clear();
    for (const MeshItem& item : m_items) {
        const Color c = item.material->MainColor();
        const float unlit = item.material->GetShading() == Shading::Lit ? 0.0f : 1.0f;
        // The fields follow the attribute layout DrawMeshes points at: four model columns, colour,
        // shading values, tiling. Instance i belongs to m_items[i].
        m_instanceData.push_back({item.model,
                                  {c.r, c.g, c.b, c.a},
                                  {unlit, item.material->GetFloat(glossId), static_cast<float>(item.texture), 0},
                                  item.material->GetVector(Material::MainTexSTID())});
    }
    // Uploaded before any camera draws, and the returned buffer may differ from the last frame's,
    // which is why DrawMeshes compares it per mesh.
    m_instanceBuffer = m_instances.Upload(m_state, m_instanceData.empty() ? nullptr : m_instanceData.data(),
                                          m_instanceData.size() * sizeof(Instance));
}

// The first half of a frame. It ends with the canvas flushed but not presented; RenderOverlay has
// to follow.
void GlRenderer::Render(Scene& scene) {
    m_stats = {};
    // Remembered so that RenderOverlay can report the uploads of the whole frame as a difference.
    m_uploadsBefore = m_resources.TextureUploads();
    m_resources.Collect(++m_frame);
    Collect(scene);

    // The letterbox bars, where the picture leaves any, and black behind a
    // picture no camera fills. Each is a pass over the pixels (in software
    // drawing, as a browser may do, a whole-screen pass counts): made only
    // when something shows it.
    const glm::ivec2 drawable = m_surface->DrawableSize();
    const PixelRect picture = m_surface->PictureRect();
    m_state.BindFramebuffer(0);
    // glClear obeys the depth mask, and the quad batch leaves it off, so it is turned on before
    // any clearing.
    m_state.DepthMask(true);
    // A 1440 x 1080 picture at x = 240 in a 1920 x 1080 drawable leaves bars and is cleared for; a
    // picture that covers the drawable exactly skips this.
    if (picture.x != 0 || picture.y != 0 || picture.width != drawable.x || picture.height != drawable.y) {
        // Clearing ignores the viewport but obeys the scissor, which must be off to reach the
        // bars.
        m_state.Set(GlState::Scissoring, false);
        m_state.Viewport(0, 0, drawable.x, drawable.y);
        m_state.ClearColor(m_letterbox.r, m_letterbox.g, m_letterbox.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // On for the rest of the frame: the clears below and in DrawCamera then stay inside the
    // picture or target whose scissor is set.
    m_state.Set(GlState::Scissoring, true);
    if (!ScreenCameraClearsPicture()) {
        m_state.Scissor(picture.x, picture.y, picture.width, picture.height);
        m_state.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // In sorted order, so a target drawn by a camera of lower depth is ready for the cameras after
    // it.
    for (Camera* camera : m_cameras) DrawCamera(scene, *camera);

    // The canvas over the 3D view, in picture pixels.
    m_state.BindFramebuffer(0);
    // Set again because a camera may have left the viewport and scissor of its own target.
    m_state.Viewport(picture.x, picture.y, picture.width, picture.height);
    m_state.Scissor(picture.x, picture.y, picture.width, picture.height);
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(picture.width), 0.0f,
                                       static_cast<float>(picture.height), -1.0f, 1.0f);
    // One unit is one picture pixel, with (0, 0) at the bottom left. There is no depth test, so
    // later quads lie over earlier ones.
    m_quads.Begin(ortho, {picture.width, picture.height}, nullptr, false);
    for (RenderPass* pass : m_passes) pass->DrawScreen(scene, m_quads);
    m_quads.Flush(m_stats);
}

bool GlRenderer::ScreenCameraClearsPicture() const {
    // Looks at the first camera without a target texture and ignores those after it. If that one
    // clears depth alone or nothing, or there is no such camera, the answer is false and Render
    // paints the picture black first.
    for (const Camera* camera : m_cameras) {
        if (camera->TargetTexture()) continue;
        // The first camera drawn on the screen: it fills the whole picture
        // when it clears it with a colour (and its depth with it).
        return camera->ClearMode() == CameraClear::SolidColor || camera->ClearMode() == CameraClear::Background;
    }
    return false;
}

// The second half of a frame, to be called after Render, on whose statistics and upload count it
// builds. It draws the passes' overlay over the picture, then finishes the frame.
void GlRenderer::RenderOverlay(Scene& scene) {
    const PixelRect picture = m_surface->PictureRect();
    m_state.BindFramebuffer(0);
    m_state.Set(GlState::Scissoring, true);
    m_state.Viewport(picture.x, picture.y, picture.width, picture.height);
    m_state.Scissor(picture.x, picture.y, picture.width, picture.height);
    const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(picture.width), 0.0f,
                                       static_cast<float>(picture.height), -1.0f, 1.0f);
    m_quads.Begin(ortho, {picture.width, picture.height}, nullptr, false);
    for (RenderPass* pass : m_passes) pass->DrawOverlay(scene, m_quads);
    m_quads.Flush(m_stats);
    // Counted after the last flush, since a flush can itself upload textures.
    m_stats.textureUploads = static_cast<int>(m_resources.TextureUploads() - m_uploadsBefore);
    // Read before Present, because the back buffer's content is not guaranteed afterwards. The
    // request holds for one frame and is then cleared.
    if (m_capture) {
        ReadScreen(*m_capture);
        m_capture = nullptr;
    }
#ifndef __EMSCRIPTEN__
    // Hand the frame to the driver now: a surface nobody shows (offscreen)
    // would otherwise let it queue every frame's commands and their memory.
    // (A browser hands the frame over itself when the page's frame ends; a
    // flush there only sends the commands to the GPU process twice.)
    glFlush();
#endif
    m_surface->Present();
}

bool GlRenderer::ReadScreen(Texture& out) {
    const PixelRect picture = m_surface->PictureRect();
    // An image of another size or format is replaced, keeping its name, so that the read below
    // fits it exactly. The letterbox bars are not part of it.
    if (out.Width() != picture.width || out.Height() != picture.height ||
        out.Format() != TextureFormat::RGBA8)
        out = Texture(picture.width, picture.height, TextureFormat::RGBA8, out.Name());
    m_state.BindFramebuffer(0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(picture.x, picture.y, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 out.MutablePixels().data());
    // Writing through MutablePixels does not change the version, so the renderer is told here.
    out.MarkChanged();
    return glGetError() == GL_NO_ERROR;
}

// ---------------------------------------------------------------- one camera

void GlRenderer::DrawCamera(Scene& scene, Camera& camera) {
    glm::ivec2 size;
    if (RenderTarget* target = camera.TargetTexture()) {
        // Every target's GPU side is made by this renderer (one made by
        // another, gone since, is replaced).
        auto* gpu = static_cast<GlRenderTarget*>(target->Resource());
        // A resource from another GlResources, or an orphaned one whose owner is null, cannot be
        // used here and is made anew.
        if (!gpu || gpu->Owner() != &m_resources) {
            auto made = std::make_unique<GlRenderTarget>(&m_resources, target->Width(), target->Height());
            // The plain pointer is taken before ownership moves to the target, which keeps the
            // object alive for the rest of this method.
            gpu = made.get();
            target->SetResource(std::move(made));
        }
        // An incomplete framebuffer cannot be drawn to, so the camera is skipped for this frame.
        if (!gpu->Bind(m_state)) return;
        size = {target->Width(), target->Height()};
        m_state.Viewport(0, 0, size.x, size.y);
        // Scissoring is still on, so the scissor must be widened to the target; the picture's
        // rectangle would cut it.
        m_state.Scissor(0, 0, size.x, size.y);
    } else {
        const PixelRect picture = m_surface->PictureRect();
        m_state.BindFramebuffer(0);
        size = {picture.width, picture.height};
        m_state.Viewport(picture.x, picture.y, picture.width, picture.height);
        m_state.Scissor(picture.x, picture.y, picture.width, picture.height);
    }
    // Follows the bind and the scissor, which together decide what is cleared.
    Clear(camera);
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix();
    // The opaque meshes, then the background only where they left the
    // picture empty (it lies at the far plane, so the depth test keeps it
    // from the pixels they cover), then the blended meshes over both.
    const std::size_t blended = FirstBlendedItem();
    // The item list is split in two half-open ranges: [0, blended) here and [blended, size) after
    // the background.
    DrawMeshes(camera, viewProjection, 0, blended);
    DrawBackground(camera);
    DrawMeshes(camera, viewProjection, blended, m_items.size());
    DrawSprites(camera, viewProjection, size);
    m_quads.Begin(viewProjection, size, &camera, true);
    for (RenderPass* pass : m_passes) pass->DrawWorld(scene, m_quads);
    m_quads.Flush(m_stats);
}

void GlRenderer::Clear(Camera& camera) {
    // The previous camera's quads left depth writes off, and glClear would then leave the depth as
    // it is.
    m_state.DepthMask(true);
    const Color bg = camera.BackgroundColor();
    switch (camera.ClearMode()) {
        case CameraClear::Nothing:
            return;
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            return;
        case CameraClear::SolidColor:
        // Cleared like a solid colour: the colour shows if no gradient material is set, and the
        // depth of 1 is what lets the gradient through.
        case CameraClear::Background:
            m_state.ClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
    }
}

void GlRenderer::DrawBackground(const Camera& camera) {
    const Material* gradient = camera.BackgroundMaterial();
    if (camera.ClearMode() != CameraClear::Background || !gradient) return;
    // The gradient over the whole picture, in clip space, on the far plane:
    // it passes the depth test only where the depth is still the cleared one.
    const Color top = gradient->GetColor(Material::TopColorID());
    const Color bottom = gradient->GetColor(Material::BottomColorID());
    // With an identity matrix the corners below are clip coordinates, so z = 1 is the far plane.
    // The batch tests with less-or-equal: over cleared depth 1 <= 1 passes, over a mesh at 0.9 it
    // fails.
    m_quads.Begin(glm::mat4(1.0f), {1, 1}, nullptr, true);
    const QuadVertex corners[4] = {{{-1, -1, 1}, {0, 0}, bottom},
                                   {{1, -1, 1}, {1, 0}, bottom},
                                   {{1, 1, 1}, {1, 1}, top},
                                   {{-1, 1, 1}, {0, 1}, top}};
    m_quads.AddQuad({nullptr, QuadShading::Textured, BlendMode::Opaque}, corners);
    m_quads.Flush(m_stats);
}

std::size_t GlRenderer::FirstBlendedItem() const {
    // Sorted by order: the blended (2) come last.
    std::size_t i = m_items.size();
    while (i > 0 && m_items[i - 1].order == 2) --i;
    // Orders 0, 0, 1, 2, 2 give 3. With nothing blended it is the list's size, and the second
    // DrawMeshes range is empty.
    return i;
}

// Sets texture unit 0, the shader mode, blending and depth writes for a batch. Null means the
// shared plain batch: white for now, mode 0, opaque; DrawMeshes then puts the first plain texture
// in place.
void GlRenderer::UseMaterial(const Material* material) {
    const Texture* texture = material ? material->MainTexture() : nullptr;
    m_state.BindTexture(0, m_resources.Use(texture ? *texture : Texture::White()));
    const bool gradient = material && material->GetShading() == Shading::Gradient;
    const int mode = gradient ? 2 : 0;
    if (mode != m_mode) glUniform1i(m_u.mode, m_mode = mode);
    if (gradient) {
        // These colours belong to the material, not the instance, which is why a gradient material
        // has a batch to itself.
        SetColorUniform(m_u.topColor, material->GetColor(Material::TopColorID()));
        SetColorUniform(m_u.bottomColor, material->GetColor(Material::BottomColorID()));
    }
    switch (material ? material->Blend() : BlendMode::Opaque) {
        case BlendMode::Opaque:
            m_state.Set(GlState::Blending, false);
            // Quads drawn before may have turned depth writes off, and opaque meshes need them to
            // hide what lies behind.
            m_state.DepthMask(true);
            break;
        case BlendMode::Alpha:
            m_state.Set(GlState::Blending, true);
            m_state.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces leave the depth alone, so they do not hide other blended ones drawn
            // after them.
            m_state.DepthMask(false);
            break;
        case BlendMode::Additive:
            m_state.Set(GlState::Blending, true);
            // Adds the colour weighted by its alpha and leaves the destination's alpha unchanged.
            m_state.BlendFunc(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            m_state.DepthMask(false);
            break;
    }
}

// Draws m_items[begin, stop), one instanced call for each stretch of equal order, batch and mesh.
// It relies on Collect's sorting, and on the instance buffer holding the same items at the same
// positions.
void GlRenderer::DrawMeshes(const Camera& camera, const glm::mat4& viewProjection, std::size_t begin,
                            std::size_t stop) {
    if (begin >= stop) return;
    m_state.UseProgram(m_meshProgram.Id());
    m_meshUniforms.Matrix(m_u.viewProj, 0, viewProjection);
    // Bound once for the whole range, since UseMaterial changes unit 0 alone.
    m_state.BindTexture(1, m_resources.Use(m_plainTextures[1] ? *m_plainTextures[1] : Texture::White()));
    const Lighting& light = m_lighting;
    m_meshUniforms.Vec3(m_u.sunDirection, 0, glm::normalize(light.sunDirection));
    m_meshUniforms.Vec3(m_u.sunColor, 1, {light.sunColor.r, light.sunColor.g, light.sunColor.b});
    m_meshUniforms.Vec3(m_u.skyColor, 2, {light.skyColor.r, light.skyColor.g, light.skyColor.b});
    m_meshUniforms.Vec3(m_u.groundColor, 3, {light.groundColor.r, light.groundColor.g, light.groundColor.b});
    m_meshUniforms.Vec3(m_u.eye, 4, camera.GetTransform().Position());
    m_state.Set(GlState::DepthTesting, true);
    m_state.DepthFunc(GL_LEQUAL);

    const Material* currentMaterial = nullptr;
    // Needed beside the pointer because null is a valid batch: without it a first plain batch
    // would look already set up.
    bool anyMaterial = false;
    int currentOrder = -1;
    for (std::size_t first = begin; first < stop;) {
        const MeshItem& head = m_items[first];
        std::size_t end = first + 1;
        // With equal items at 2 to 6 this stops at 7, and one call draws 7 - 2 = 5 instances.
        while (end < stop && m_items[end].order == head.order &&
               m_items[end].batch == head.batch && m_items[end].mesh == head.mesh)
            ++end;
        if (head.order != currentOrder) {
            currentOrder = head.order;
            if (head.order == 2) {
                // Blended meshes show both faces, so mirrored ones need no case of their own.
                m_state.Set(GlState::Culling, false);
            } else {
                m_state.Set(GlState::Culling, true);
                m_state.CullFace(GL_BACK);
                // A mirrored model turns its front faces clockwise; with the usual setting its
                // outside would be culled.
                m_state.FrontFace(head.order == 1 ? GL_CW : GL_CCW);
            }
        }
        if (!anyMaterial || head.batch != currentMaterial) {
            anyMaterial = true;
            currentMaterial = head.batch;
            UseMaterial(head.batch);
            if (!head.batch && m_plainTextures[0])
                m_state.BindTexture(0, m_resources.Use(*m_plainTextures[0]));  // a plain batch's first texture
        }
        GlResources::GpuMesh& gpu = m_resources.Use(*head.mesh, m_instanceBuffer);
        // The attribute pointers below are stored in the bound vertex array, so this mesh's own
        // must be bound first.
        m_state.BindVertexArray(gpu.vao);
        // OpenGL ES 3.0 has no draw call with a first instance, so the start of the range goes
        // into the attribute pointers as a byte offset.
        const std::size_t base = first * sizeof(Instance);
        if (gpu.instanceBuffer != m_instanceBuffer || gpu.instanceBase != base) {
            // Locations 3..6 the model's columns, 7 the colour, 8 the shading, 9 the tiling: seven
            // vec4s in a row. The vertex array keeps them: a mesh drawn from the same range of the
            // same buffer as last time (most, frame after frame, where the stream is one buffer)
            // is not pointed again.
            m_state.BindArrayBuffer(m_instanceBuffer);
            for (GLuint column = 0; column < 7; ++column) {
                glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                      reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
            }
            // Recorded together with the base right after pointing, so the check above describes
            // what the vertex array really holds.
            gpu.instanceBuffer = m_instanceBuffer;
            gpu.instanceBase = base;
        }
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        ++m_stats.drawCalls;
        ++m_stats.batches;
        m_stats.instances += static_cast<int>(end - first);
        first = end;
    }
    // What is drawn next sets the culling, blending and depth writes it needs.
}

// Sorts the sprites for this camera, since distance depends on its eye, then sends them as quads
// in world space through the batch, which keeps that order.
void GlRenderer::DrawSprites(const Camera& camera, const glm::mat4& viewProjection, glm::ivec2 size) {
    if (m_spriteRenderers.empty()) return;
    const glm::vec3 eye = camera.GetTransform().Position();
    m_sprites.clear();
    for (const SpriteRenderer* sr : m_spriteRenderers)
        m_sprites.push_back({sr, glm::distance(eye, sr->GetTransform().Position())});
    // Lower sorting orders come first, then the farther of two, so nearer sprites blend over those
    // behind. The address settles what is still equal, without which the order of such sprites
    // would be unspecified.
    std::sort(m_sprites.begin(), m_sprites.end(), [](const SpriteItem& a, const SpriteItem& b) {
        if (a.renderer->SortingOrder() != b.renderer->SortingOrder())
            return a.renderer->SortingOrder() < b.renderer->SortingOrder();
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.renderer < b.renderer;
    });
    m_quads.Begin(viewProjection, size, &camera, true);
    for (const SpriteItem& item : m_sprites) {
        const SpriteRenderer& sr = *item.renderer;
        const Sprite& sprite = *sr.GetSprite();
        Color color = sr.GetColor();
        if (const Material* m = sr.SharedMaterial()) color *= m->MainColor();
        const glm::vec4 rect = sprite.Rect();
        // The rectangle's z and w serve as width and height in pixels: 128 x 64 at 100 pixels per
        // unit is 1.28 x 0.64 units. A pivot of (0.5, 0.5) then gives lo (-0.64, -0.32) and hi
        // (0.64, 0.32).
        const glm::vec2 extent = glm::vec2(rect.z, rect.w) / sprite.PixelsPerUnit();
        const glm::vec2 lo = -sprite.Pivot() * extent;
        const glm::vec2 hi = lo + extent;
        const glm::mat4 model = sr.GetTransform().LocalToWorldMatrix();
        const glm::vec4 uv = sprite.UvRect();
        // The final 1 makes the model's translation apply; the object's scale and rotation come in
        // here too.
        auto at = [&](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
        // Round the quad from the lower left, as the batch's two triangles per quad expect.
        const QuadVertex corners[4] = {{at(lo.x, lo.y), {uv.x, uv.y}, color},
                                       {at(hi.x, lo.y), {uv.z, uv.y}, color},
                                       {at(hi.x, hi.y), {uv.z, uv.w}, color},
                                       {at(lo.x, hi.y), {uv.x, uv.w}, color}};
        const BlendMode blend = sr.SharedMaterial() ? sr.SharedMaterial()->Blend() : BlendMode::Alpha;
        // An opaque material is drawn alpha-blended, so the sprite's transparent parts still let
        // the scene through; Additive stays as it is.
        m_quads.AddQuad({sprite.GetTexture(),
                         sprite.IsDistanceField() ? QuadShading::DistanceField : QuadShading::Textured,
                         blend == BlendMode::Opaque ? BlendMode::Alpha : blend},
                        corners);
    }
    m_quads.Flush(m_stats);
}
