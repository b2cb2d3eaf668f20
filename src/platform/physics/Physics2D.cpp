// Physics2D: the Box2D world behind the physics components, its fixed steps,
// the contact records and their delivery after each step.
#include "platform/physics/Box2DTypes.h"
#include "platform/physics/Physics2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody2D.h"

namespace {
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float MIN_EXTENT = 1e-3f;  // units; keeps a squashed shape a valid shape
// Shapes on one shared static body at most: Box2D takes a shape off its body
// by walking the body's list, so a single body of six hundred blocks would
// make clearing a level quadratic, while a dozen static bodies cost the step
// next to nothing.
constexpr int SHAPES_PER_STATIC_BODY = 64;

b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec2 ToGlm(b2Vec2 v) {
    return {v.x, v.y};
}

/// The turn about z of a rotation, radians.
float AngleOf(glm::quat q) {
    const glm::vec3 x = q * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(x.y, x.x);
}

// World placement of a transform; the common case, an object at the root, read inline.
glm::vec3 WorldPosition(const Transform& t) {
    return t.Parent() ? t.Position() : t.LocalPosition();
}
glm::quat WorldRotation(const Transform& t) {
    return t.Parent() ? t.Rotation() : t.LocalRotation();
}
glm::vec3 WorldScale(const Transform& t) {
    return t.Parent() ? t.LossyScale() : t.LocalScale();
}

Collider2D* ColliderOf(const b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

/// Whether two colliders meet: each one's contact layers hold the other's layer.
bool Meet(const Collider2D& a, const Collider2D& b) {
    return (a.ContactLayers() & Layers::Mask(b.GetGameObject().Layer())) != 0 &&
           (b.ContactLayers() & Layers::Mask(a.GetGameObject().Layer())) != 0;
}

/// Calls `hook` on every enabled component of `object`.
template <typename Hook>
void CallHooks(GameObject& object, Hook& hook) {
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsActiveAndEnabled()) hook(*c);
    }
}

/// Calls `hook` on the side of `self`: its object, then its rigidbody's object if another.
template <typename Hook>
void CallSide(Collider2D& self, Hook&& hook) {
    GameObject& object = self.GetGameObject();
    CallHooks(object, hook);
    Rigidbody2D* body = self.AttachedRigidbody();
    if (body && &body->GetGameObject() != &object) CallHooks(body->GetGameObject(), hook);
}

glm::vec2 VelocityAt(const Collider2D& collider, glm::vec2 point) {
    const Rigidbody2D* body = collider.AttachedRigidbody();
    if (!body || !body->NativeBody()) return glm::vec2(0.0f);
    const b2Body* b = static_cast<const b2Body*>(body->NativeBody());
    return ToGlm(b->GetLinearVelocityFromWorldPoint(ToB2(point)));
}
}  // namespace

// ---------------------------------------------------------------------------
// The world and its records

struct Physics2D::World final : b2ContactListener, b2ContactFilter {
    enum class Phase { Enter, Stay, Exit };

    /// One contact between two colliders, from its beginning to its last report.
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        b2Contact* contact = nullptr;  // while Box2D keeps it
        glm::vec2 point{0.0f};         // last known contact point, world
        glm::vec2 normal{0.0f};        // last known normal, from a towards b
        bool touching = true;          // false once the contact ended
        bool dropped = false;          // ended because a collider left the world: Exit at the next delivery
        bool reported = false;         // Enter delivered, so an Exit is owed
        bool trigger = false;          // the kind of the reports so far
        bool kindNow = false;          // the kind at this delivery (scratch)
        bool remove = false;           // done: compacted away after the delivery
        bool Joins(const Collider2D* x, const Collider2D* y) const {
            return (a == x && b == y) || (a == y && b == x);
        }
    };
    /// A trigger the step jumped over, found by the sweep.
    struct SweepHit {
        Collider2D* self;
        Collider2D* other;
        float along;  // 0..1 along the path
    };
    struct SweepStart {
        Rigidbody2D* body;
        b2Transform transform;
    };

    b2World world{b2Vec2(0.0f, -9.81f)};
    /// Where a collider's shape was built from, to notice when its object moved.
    /// Kept apart from the components so the check before each step reads
    /// one compact array and the transforms, nothing else.
    struct Placement {
        const Transform* transform;
        bool onStatic;       // a collider without a rigidbody, on a shared static body
        bool onChild;        // on a child of its rigidbody's object: local placement matters
        glm::vec3 position;  // world (static), or local (on a child)
        glm::quat rotation;  // likewise
        glm::vec3 scale;     // world
    };

    std::vector<Collider2D*> colliders;  // every collider in the world
    std::vector<Placement> placements;   // one per collider, same index
    std::vector<Collider2D*> moved;      // colliders whose objects moved since the last step
    std::vector<Rigidbody2D*> bodies;    // every rigidbody with a body
    std::vector<Pair> pairs;             // reused: no allocation in steady play
    std::vector<SweepHit> hits;
    std::vector<SweepStart> starts;
    bool delivering = false;  // pairs are walked: mark, never erase
    bool movingStatics = false;  // static shapes are built again at new places: their contacts go on
    /// The shared static bodies of the colliders without a rigidbody, at the
    /// origin with no turn, so their shapes are placed in world coordinates;
    /// each holds up to SHAPES_PER_STATIC_BODY of them.
    struct StaticBody {
        b2Body* body;
        int shapes;
    };
    std::vector<StaticBody> statics;
    std::uint64_t staticChanges = 0;  // StaticCollidersStamp

    /// A shared static body with room for one more shape, counting it.
    b2Body* StaticBodyWithRoom() {
        for (StaticBody& s : statics) {
            if (s.shapes < SHAPES_PER_STATIC_BODY) {
                ++s.shapes;
                return s.body;
            }
        }
        b2BodyDef still;
        still.type = b2_staticBody;
        statics.push_back({world.CreateBody(&still), 1});
        return statics.back().body;
    }
    void StaticShapeLeft(const b2Body* body) {
        for (StaticBody& s : statics)
            if (s.body == body) --s.shapes;
    }

    World() {
        WarmUp();
        world.SetContactListener(this);
        world.SetContactFilter(this);
        statics.reserve(32);
        pairs.reserve(256);
        hits.reserve(64);
        starts.reserve(8);
        colliders.reserve(1024);
        placements.reserve(1024);
        moved.reserve(1024);
        bodies.reserve(8);
    }

    /// Box2D keeps the memory of its contacts in pools of its own and never
    /// gives it back, but it grows a pool only when a step first needs more:
    /// a step with more contacts than ever before, or more pairs of touching
    /// shapes, would allocate. Grow both once here, as cheaply as they grow:
    /// - every kind of contact takes a block of one size from the world's
    ///   block pool (the kinds add no fields to b2Contact): take a chunk of
    ///   them and hand them back;
    /// - the broad phase's buffer of pairs grows with the pairs of one step:
    ///   shapes of one still body, all on one spot, make every pair a crowd
    ///   of shapes makes, and the world drops each at once (one body's shapes
    ///   never meet), so no contact is made for them. (A level's blocks,
    ///   side by side, grow it further on the step after they are placed.)
    void WarmUp() {
        // Contacts at once: several times what a ball meets, and no more than one of the pool's 16 KiB
        // chunks holds (a chunk more would be four more pages touched at every start for nothing).
        constexpr int CONTACTS = 64;
        static_assert(sizeof(b2Contact) <= 16 * 1024 / CONTACTS, "the contacts fill one chunk of the pool");
        constexpr int SHAPES = 12;  // 66 pairs in one step: several times what a ball's moves find
        b2BlockAllocator& pool = *world.GetContactManager().m_allocator;
        std::array<void*, CONTACTS> blocks;
        for (void*& block : blocks) block = pool.Allocate(sizeof(b2Contact));
        for (void* block : blocks) pool.Free(block, sizeof(b2Contact));

        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2BodyDef still;
        b2Body* crowd = world.CreateBody(&still);
        for (int i = 0; i < SHAPES; ++i) crowd->CreateFixture(&box, 0.0f);
        world.Step(0.0f, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
        world.DestroyBody(crowd);
    }

    // --- filter: the colliders' contact layers, then Box2D's own groups
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override {
        const Collider2D* a = ColliderOf(fixtureA);
        const Collider2D* b = ColliderOf(fixtureB);
        if (a && b && !Meet(*a, *b)) return false;
        return b2ContactFilter::ShouldCollide(fixtureA, fixtureB);
    }

    // --- listener: only records; runs inside the step (or when Box2D drops a contact)
    void BeginContact(b2Contact* contact) override {
        Collider2D* a = ColliderOf(contact->GetFixtureA());
        Collider2D* b = ColliderOf(contact->GetFixtureB());
        if (!a || !b) return;
        for (Pair& p : pairs) {
            if (!p.remove && !p.dropped && !p.touching &&
                p.Joins(a, b)) {  // ended and began again in one step
                p.contact = contact;
                p.touching = true;
                StorePoint(p);
                return;
            }
        }
        Pair& p = pairs.emplace_back();
        p.a = a;
        p.b = b;
        p.contact = contact;
        StorePoint(p);
    }

    void EndContact(b2Contact* contact) override {
        for (Pair& p : pairs) {
            if (p.contact != contact) continue;
            StorePoint(p);
            p.contact = nullptr;
            p.touching = false;
            // Outside a step the contact ends because a collider left the world,
            // unless a static shape is only being moved: then the step may
            // find it touching again and the contact lasts.
            if (!world.IsLocked() && !movingStatics) p.dropped = true;
            return;
        }
    }

    void StorePoint(Pair& p) const {
        b2Contact* c = p.contact;
        if (!c || c->GetManifold()->pointCount == 0) return;
        b2WorldManifold m;
        c->GetWorldManifold(&m);
        const bool flipped = ColliderOf(c->GetFixtureA()) != p.a;
        p.point = ToGlm(m.points[0]);
        p.normal = flipped ? -ToGlm(m.normal) : ToGlm(m.normal);
    }

    // --- placement

    /// Builds the collider's shape on `body`, from its object's transform.
    void BuildFixture(Collider2D& c, b2Body* body, const Rigidbody2D* owner) {
        Placement& slot = placements[static_cast<std::size_t>(c.m_index)];
        const Transform& t = c.GetTransform();
        const glm::vec3 scale = WorldScale(t);
        const glm::vec2 absScale(std::abs(scale.x), std::abs(scale.y));

        // Where the shape sits in the body's frame.
        b2Vec2 center;
        float angle = 0.0f;
        if (!owner) {  // the shared static bodies sit at the origin: world coordinates
            slot.position = WorldPosition(t);
            slot.rotation = WorldRotation(t);
            const glm::vec3 world = slot.position + slot.rotation * glm::vec3(c.Offset() * glm::vec2(scale), 0.0f);
            center = b2Vec2(world.x, world.y);
            angle = AngleOf(slot.rotation);
        } else if (&owner->GetGameObject() == &c.GetGameObject()) {
            center = ToB2(c.Offset() * glm::vec2(scale));
        } else {
            const glm::vec3 world = t.TransformPoint(glm::vec3(c.Offset(), 0.0f));
            center = b2MulT(body->GetTransform(), b2Vec2(world.x, world.y));
            angle = AngleOf(t.Rotation()) - body->GetAngle();
            slot.onChild = true;
            slot.position = t.LocalPosition();
            slot.rotation = t.LocalRotation();
        }
        slot.scale = scale;

        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        if (const CircleCollider2D* round = c.AsCircle()) {
            circle.m_p = center;
            circle.m_radius = std::max(round->Radius() * std::max(absScale.x, absScale.y), MIN_EXTENT);
            def.shape = &circle;
        } else {
            const glm::vec2 size = static_cast<BoxCollider2D&>(c).Size() * absScale;
            box.SetAsBox(std::max(size.x * 0.5f, MIN_EXTENT), std::max(size.y * 0.5f, MIN_EXTENT), center,
                         angle);
            def.shape = &box;
        }
        def.density = 1.0f;
        def.friction = c.Friction();
        def.restitution = c.Bounciness();
        def.isSensor = c.IsTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.m_fixture = body->CreateFixture(&def);
    }

    /// The nearest Rigidbody2D on the collider's object or above it. Most
    /// colliders (the blocks) have none, and no body of the world's few is
    /// above them: that is told without searching the objects' components.
    Rigidbody2D* OwnerOf(const Collider2D& c) const {
        const Transform& t = c.GetTransform();
        for (const Rigidbody2D* rb : bodies)
            if (t.IsChildOf(rb->GetTransform())) return c.GetComponentInParent<Rigidbody2D>();
        return nullptr;  // whatever Rigidbody2D is above has no body in the world: static
    }

    /// Puts the collider's shape into the world: on its rigidbody, or on a shared static body.
    /// `c` has its slot (m_index) already.
    void Place(Collider2D& c) {
        Placement& slot = placements[static_cast<std::size_t>(c.m_index)];
        slot = Placement{&c.GetTransform(),     false,          false, glm::vec3(0.0f),
                         glm::quat(1, 0, 0, 0), glm::vec3(1.0f)};
        Rigidbody2D* owner = OwnerOf(c);
        if (owner && owner->m_body) {
            c.m_attached = owner;
            c.m_onStaticBody = false;
            BuildFixture(c, owner->m_body, owner);
        } else {
            c.m_attached = nullptr;
            c.m_onStaticBody = true;
            slot.onStatic = true;
            ++staticChanges;
            BuildFixture(c, StaticBodyWithRoom(), nullptr);
        }
    }

    /// Takes the collider's shape out of the world.
    void Unplace(Collider2D& c) {
        if (c.m_fixture && c.m_onStaticBody) {
            StaticShapeLeft(c.m_fixture->GetBody());
            ++staticChanges;
        }
        if (c.m_fixture) c.m_fixture->GetBody()->DestroyFixture(c.m_fixture);
        c.m_fixture = nullptr;
        c.m_onStaticBody = false;
        c.m_attached = nullptr;
    }

    /// The shape again, on the same body (size, offset or scale changed).
    void Rebuild(Collider2D& c) {
        b2Body* body = c.m_fixture->GetBody();
        body->DestroyFixture(c.m_fixture);
        c.m_fixture = nullptr;
        BuildFixture(c, body, c.m_attached);
    }

    /// Before a step: bodies and colliders whose objects moved follow them.
    void SyncFromTransforms() {
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = rb->m_body;
            if (!b->IsEnabled()) continue;
            const Transform& t = rb->GetTransform();
            const glm::vec3 position = t.Position();
            const glm::quat rotation = t.Rotation();
            if (position == rb->m_syncedPosition && rotation == rb->m_syncedRotation) continue;
            b->SetTransform(b2Vec2(position.x, position.y), AngleOf(rotation));
            b->SetAwake(true);
            rb->m_syncedPosition = position;
            rb->m_syncedRotation = rotation;
            rb->StartStepsAt(b->GetPosition(), b->GetAngle());  // a move is a jump, never drawn as a glide
        }
        for (Collider2D* c : moved) {
            c->m_movedSlot = -1;
            Placement& slot = placements[static_cast<std::size_t>(c->m_index)];
            const Transform& t = *slot.transform;
            bool rebuild = WorldScale(t) != slot.scale;
            if (slot.onStatic)
                rebuild = rebuild || WorldPosition(t) != slot.position || WorldRotation(t) != slot.rotation;
            else if (slot.onChild)
                rebuild = rebuild || t.LocalPosition() != slot.position || t.LocalRotation() != slot.rotation;
            if (!rebuild) continue;
            movingStatics = slot.onStatic;
            Rebuild(*c);
            movingStatics = false;
        }
        moved.clear();
    }

    void MarkMoved(Collider2D& c) {
        if (c.m_onStaticBody) ++staticChanges;
        if (c.m_movedSlot >= 0) return;
        c.m_movedSlot = static_cast<int>(moved.size());
        moved.push_back(&c);
    }

    void UnmarkMoved(Collider2D& c) {
        if (c.m_movedSlot < 0) return;
        const auto slot = static_cast<std::size_t>(c.m_movedSlot);
        moved[slot] = moved.back();
        moved[slot]->m_movedSlot = static_cast<int>(slot);
        moved.pop_back();
        c.m_movedSlot = -1;
    }

    /// After a step: moving bodies put their objects where they are.
    void WriteBack() {
        placedBetween = false;
        for (Rigidbody2D* rb : bodies) {
            b2Body* b = rb->m_body;
            if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
            Transform& t = rb->GetTransform();
            const b2Vec2 p = b->GetPosition();
            t.SetPosition(glm::vec3(p.x, p.y, t.Position().z));
            if (AngleOf(t.Rotation()) != b->GetAngle())
                t.SetRotation(glm::angleAxis(b->GetAngle(), glm::vec3(0, 0, 1)));
            rb->m_syncedPosition = t.Position();
            rb->m_syncedRotation = t.Rotation();
        }
    }

    // --- drawing between steps

    void RecordStepStarts() {
        for (Rigidbody2D* rb : bodies) rb->StartStepsAt(rb->m_body->GetPosition(), rb->m_body->GetAngle());
    }

    /// Each interpolating body's object at `fraction` of the way from where
    /// the last step began to where it ended; the world is not touched.
    void PlaceBetweenSteps(float fraction) {
        // At 1 the objects stand at the last step already, unless they were last placed between steps.
        if (fraction >= 1.0f && !placedBetween) return;
        placedBetween = fraction < 1.0f;
        SyncFromTransforms();  // moves the game made since the last step reach the bodies first
        for (Rigidbody2D* rb : bodies) {
            const b2Body* b = rb->m_body;
            if (!rb->m_interpolates || !b->IsEnabled() || b->GetType() == b2_staticBody) continue;
            const glm::vec2 to = ToGlm(b->GetPosition());
            glm::vec2 at = to;
            float angle = b->GetAngle();
            if (fraction < 1.0f) {
                at = rb->m_stepFromPosition + (to - rb->m_stepFromPosition) * fraction;
                angle = rb->m_stepFromAngle + (angle - rb->m_stepFromAngle) * fraction;
            }
            Transform& t = rb->GetTransform();
            t.SetPosition(glm::vec3(at, t.Position().z));
            if (AngleOf(t.Rotation()) != angle) t.SetRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
            rb->m_syncedPosition = t.Position();
            rb->m_syncedRotation = t.Rotation();
        }
    }
    bool placedBetween = false;  // objects stand between steps since the last placement

    // --- the sweep: Box2D leaves triggers out of continuous collision, so a
    // fast circle could step over a trigger (or a trigger circle over a block)
    // without ever overlapping it at the end of a step.

    void RecordSweepStarts() {
        starts.clear();
        for (Rigidbody2D* rb : bodies) {
            const b2Body* b = rb->m_body;
            if (b->IsEnabled() && b->GetType() == b2_dynamicBody && b->IsAwake())
                starts.push_back({rb, b->GetTransform()});
        }
    }

    struct SweepQuery final : b2QueryCallback {
        World* owner;
        const b2Fixture* self;
        b2Vec2 from, to;
        float radius;
        bool ReportFixture(b2Fixture* other) override {
            if (other->GetBody() == self->GetBody()) return true;
            if (!self->IsSensor() && !other->IsSensor()) return true;  // solid pairs have Box2D's own sweep
            Collider2D* a = ColliderOf(self);
            Collider2D* b = ColliderOf(other);
            if (!a || !b || !Meet(*a, *b)) return true;
            for (const Pair& p : owner->pairs)
                if (!p.remove && p.Joins(a, b)) return true;  // already reported by the step
            const b2Transform& xf = other->GetBody()->GetTransform();
            // Overlapping where the step ends: the next step reports it.
            b2CircleShape end;
            end.m_p = to;
            end.m_radius = radius;
            b2Transform identity;
            identity.SetIdentity();
            if (b2TestOverlap(&end, 0, other->GetShape(), 0, identity, xf)) return true;
            // The path: a capsule from where the step began to where it ended.
            const b2Vec2 path[2] = {from, to};
            b2DistanceInput input;
            input.proxyA.Set(path, 2, radius);
            input.proxyB.Set(other->GetShape(), 0);
            input.transformA = identity;
            input.transformB = xf;
            input.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance >= 10.0f * b2_epsilon) return true;
            b2AABB box;
            other->GetShape()->ComputeAABB(&box, xf, 0);
            const b2Vec2 d = to - from;
            const float along = b2Dot(box.GetCenter() - from, d) / b2Dot(d, d);
            owner->hits.push_back({a, b, along});
            return true;
        }
    };

    void Sweep() {
        hits.clear();
        for (const SweepStart& s : starts) {
            const b2Body* body = s.body->m_body;
            if (!body || !body->IsEnabled()) continue;
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                if (f->GetType() != b2Shape::e_circle) continue;
                const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
                const b2Vec2 from = b2Mul(s.transform, circle->m_p);
                const b2Vec2 to = b2Mul(body->GetTransform(), circle->m_p);
                // Moving less than its radius, a circle cannot step over anything it would not overlap.
                if (b2DistanceSquared(from, to) < circle->m_radius * circle->m_radius * 0.25f) continue;
                SweepQuery query;
                query.owner = this;
                query.self = f;
                query.from = from;
                query.to = to;
                query.radius = circle->m_radius;
                b2AABB box;
                box.lowerBound = b2Min(from, to) - b2Vec2(circle->m_radius, circle->m_radius);
                box.upperBound = b2Max(from, to) + b2Vec2(circle->m_radius, circle->m_radius);
                world.QueryAABB(&query, box);
            }
        }
        if (hits.empty()) return;
        std::sort(hits.begin(), hits.end(),
                  [](const SweepHit& x, const SweepHit& y) { return x.along < y.along; });
        for (const SweepHit& h : hits) {
            Pair& p = pairs.emplace_back();
            p.a = h.self;
            p.b = h.other;
            p.touching = false;  // begins and ends inside the step
            p.trigger = true;
        }
    }

    // --- delivery, after the step, with the world unlocked

    void Send(Pair& p, Phase phase, bool trigger) {
        Collider2D* a = p.a;
        Collider2D* b = p.b;
        if (trigger) {
            auto toward = [phase](Collider2D& other) {
                return [phase, &other](Component& c) {
                    if (phase == Phase::Enter)
                        c.OnTriggerEnter2D(other);
                    else if (phase == Phase::Stay)
                        c.OnTriggerStay2D(other);
                    else
                        c.OnTriggerExit2D(other);
                };
            };
            CallSide(*a, toward(*b));
            CallSide(*b, toward(*a));
            return;
        }
        if (p.contact) StorePoint(p);
        auto send = [phase](const Collision2D& collision) {
            return [phase, &collision](Component& c) {
                if (phase == Phase::Enter)
                    c.OnCollisionEnter2D(collision);
                else if (phase == Phase::Stay)
                    c.OnCollisionStay2D(collision);
                else
                    c.OnCollisionExit2D(collision);
            };
        };
        const glm::vec2 relative = VelocityAt(*b, p.point) - VelocityAt(*a, p.point);
        Collision2D onA{b, a, b->AttachedRigidbody(), p.point, -p.normal, relative};
        Collision2D onB{a, b, a->AttachedRigidbody(), p.point, p.normal, -relative};
        CallSide(*a, send(onA));
        CallSide(*b, send(onB));
    }

    void Deliver() {
        delivering = true;
        // Exits owed by contacts whose colliders left the world since the last delivery.
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            if (pairs[i].remove || !pairs[i].dropped) continue;
            pairs[i].remove = true;
            if (pairs[i].reported) Send(pairs[i], Phase::Exit, pairs[i].trigger);
        }
        // The kinds as the step left them, before any hook switches a trigger.
        const std::size_t count = pairs.size();
        for (std::size_t i = 0; i < count; ++i) {
            Pair& p = pairs[i];
            if (p.remove) continue;
            p.kindNow = p.contact
                            ? (p.contact->GetFixtureA()->IsSensor() || p.contact->GetFixtureB()->IsSensor())
                            : p.trigger;
        }
        for (std::size_t i = 0; i < count; ++i) {
            Pair& p = pairs[i];
            if (p.remove || p.dropped) continue;  // dropped during this delivery: its Exit waits
            if (!p.a->IsInWorld() || !p.b->IsInWorld()) {
                p.dropped = true;
                continue;
            }
            if (p.reported && p.touching &&
                p.kindNow != p.trigger) {  // a collider became (or stopped being) a trigger
                Send(p, Phase::Exit, p.trigger);
                p.reported = false;
            }
            if (!p.reported) {
                p.trigger = p.kindNow;
                p.reported = true;
                Send(p, Phase::Enter, p.trigger);
            } else if (p.touching) {
                Send(p, Phase::Stay, p.trigger);
            }
            if (!p.touching && !p.dropped) {
                Send(p, Phase::Exit, p.trigger);
                p.remove = true;
            }
        }
        delivering = false;
        std::erase_if(pairs, [](const Pair& p) { return p.remove; });
    }

    /// Forgets every record of a collider that is going away for good.
    void Forget(const Collider2D& c) {
        for (Pair& p : pairs) {
            if (p.a == &c || p.b == &c) {
                p.remove = true;
                p.contact = nullptr;
                p.dropped = false;
                p.a = p.b = nullptr;
            }
        }
        if (!delivering) std::erase_if(pairs, [](const Pair& p) { return p.remove; });
    }
};

// ---------------------------------------------------------------------------
// Physics2D

Physics2D::Physics2D(Engine& engine) : m_world(std::make_unique<World>()), m_engine(&engine) {
    engine.Register<Physics2D>(this);
}

Physics2D::~Physics2D() {
    for (Collider2D* c : m_world->colliders) {
        c->GetTransform().Unwatch(c->m_moveWatch);
        c->m_movedSlot = -1;
        c->m_fixture = nullptr;
        c->m_onStaticBody = false;
        c->m_attached = nullptr;
        c->m_physics = nullptr;
        c->m_index = -1;
    }
    for (Rigidbody2D* rb : m_world->bodies) {
        rb->m_body = nullptr;
        rb->m_physics = nullptr;
        rb->m_index = -1;
    }
    m_world->world.SetContactListener(nullptr);
    m_world.reset();
    if (m_engine->Get<Physics2D>() == this) m_engine->Register<Physics2D>(nullptr);
}

// --- world

glm::vec2 Physics2D::Gravity() const {
    return ToGlm(m_world->world.GetGravity());
}

void Physics2D::SetGravity(glm::vec2 gravity) {
    m_world->world.SetGravity(ToB2(gravity));
    for (Rigidbody2D* rb : m_world->bodies)
        if (rb->m_body->GetType() == b2_dynamicBody) rb->m_body->SetAwake(true);
}

int Physics2D::ColliderCount() const {
    return static_cast<int>(m_world->colliders.size());
}
int Physics2D::BodyCount() const {
    return static_cast<int>(m_world->bodies.size());
}
int Physics2D::NativeBodyCount() const {
    return m_world->world.GetBodyCount();
}
std::uint64_t Physics2D::StaticCollidersStamp() const {
    return m_world->staticChanges;
}

// --- queries

int Physics2D::OverlapCircle(glm::vec2 center, float radius, int layerMask,
                             std::span<Collider2D*> results) const {
    if (results.empty() || !(radius > 0.0f)) return 0;
    struct Query final : b2QueryCallback {
        b2CircleShape circle;
        b2Transform identity;
        int mask = 0;
        std::span<Collider2D*> out;
        int stored = 0;
        bool ReportFixture(b2Fixture* fixture) override {
            Collider2D* c = ColliderOf(fixture);
            if (!c || !(Layers::Mask(c->GetGameObject().Layer()) & mask)) return true;
            if (!b2TestOverlap(&circle, 0, fixture->GetShape(), 0, identity,
                               fixture->GetBody()->GetTransform()))
                return true;
            out[static_cast<std::size_t>(stored++)] = c;
            return static_cast<std::size_t>(stored) < out.size();  // stop once the buffer is full
        }
    } query;
    query.circle.m_p = ToB2(center);
    query.circle.m_radius = radius;
    query.identity.SetIdentity();
    query.mask = layerMask;
    query.out = results;
    b2AABB box;
    box.lowerBound = ToB2(center - glm::vec2(radius));
    box.upperBound = ToB2(center + glm::vec2(radius));
    m_world->world.QueryAABB(&query, box);
    return query.stored;
}

// --- stepping

int Physics2D::PlanSteps(Scene&) {
    const Clock& clock = m_engine->clock;
    const float step = clock.FixedDeltaTime();
    m_stepsLeft = -1;  // no stepping at all this frame
    if (!(step > 0.0f)) return 0;
    m_stepsLeft = 0;
    m_accumulator += clock.DeltaTime();
    // A sliver of slack so that frames exactly one step long never alternate 0 and 2 steps.
    const float slack = step * 1e-3f;
    while (m_accumulator > slack && m_stepsLeft < kMaxStepsPerFrame) {
        m_accumulator -= step;
        ++m_stepsLeft;
    }
    if (m_accumulator > slack) m_accumulator = 0.0f;  // too far behind: drop the rest
    // The world will stand up to one step past the frame's time.
    m_drawFraction = m_accumulator >= -slack ? 1.0f : std::clamp(1.0f + m_accumulator / step, 0.0f, 1.0f);
    return m_stepsLeft;
}

void Physics2D::StepPhysics(Scene& scene) {
    if (m_stepsLeft < 0) return;
    if (m_stepsLeft > 0) {
        Step(scene, m_engine->clock.FixedDeltaTime());
        --m_stepsLeft;
    }
    if (m_stepsLeft > 0) return;
    m_world->PlaceBetweenSteps(m_drawFraction);
    m_stepsLeft = -1;  // placed: done for this frame
}

void Physics2D::Step(Scene& scene, float seconds) {
    World& w = *m_world;
    w.SyncFromTransforms();
    w.RecordSweepStarts();
    w.RecordStepStarts();
    w.world.Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    ++m_stepCount;
    m_worldStepSeconds += w.world.GetProfile().step * 1e-3;  // Box2D times its step in milliseconds
    w.WriteBack();
    w.Sweep();
    w.Deliver();
}

// --- membership

void Physics2D::AddCollider(Collider2D& collider) {
    if (collider.m_fixture) return;
    collider.m_physics = this;
    collider.m_index = static_cast<int>(m_world->colliders.size());
    m_world->colliders.push_back(&collider);
    m_world->placements.emplace_back();
    m_world->Place(collider);
    collider.m_moveWatch.owner = &collider;
    collider.GetTransform().Watch(collider.m_moveWatch);
}

void Physics2D::ColliderMoved(Collider2D& collider) {
    m_world->MarkMoved(collider);
}

const void* Physics2D::NativeWorld() const {
    return &m_world->world;
}

void Physics2D::RemoveCollider(Collider2D& collider) {
    if (!collider.m_fixture) return;
    collider.GetTransform().Unwatch(collider.m_moveWatch);
    m_world->UnmarkMoved(collider);
    m_world->Unplace(collider);
    auto& list = m_world->colliders;
    auto& placements = m_world->placements;
    const auto index = static_cast<std::size_t>(collider.m_index);
    list[index] = list.back();
    list[index]->m_index = static_cast<int>(index);
    list.pop_back();
    placements[index] = placements.back();
    placements.pop_back();
    collider.m_index = -1;
    collider.m_physics = nullptr;
}

void Physics2D::ForgetCollider(Collider2D& collider) {
    RemoveCollider(collider);
    m_world->Forget(collider);
}

void Physics2D::RebuildCollider(Collider2D& collider) {
    if (!collider.m_fixture) return;
    if (collider.m_onStaticBody) ++m_world->staticChanges;
    m_world->Rebuild(collider);
}

void Physics2D::AddBody(Rigidbody2D& rb) {
    if (rb.m_body) return;
    const Transform& t = rb.GetTransform();
    rb.m_syncedPosition = t.Position();
    rb.m_syncedRotation = t.Rotation();
    b2BodyDef def;
    def.type = ToB2(rb.m_bodyType);
    def.position.Set(rb.m_syncedPosition.x, rb.m_syncedPosition.y);
    def.angle = AngleOf(rb.m_syncedRotation);
    def.linearVelocity = ToB2(rb.m_pendingVelocity);
    def.angularVelocity = glm::radians(rb.m_pendingAngularVelocity);
    def.linearDamping = rb.m_linearDamping;
    def.angularDamping = rb.m_angularDamping;
    def.gravityScale = rb.m_gravityScale;
    def.fixedRotation = rb.m_freezeRotation;
    def.enabled = false;  // until OnEnable
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.m_body = m_world->world.CreateBody(&def);
    rb.StartStepsAt(def.position, def.angle);
    rb.m_physics = this;
    rb.m_index = static_cast<int>(m_world->bodies.size());
    m_world->bodies.push_back(&rb);
    AdoptColliders(rb);
}

void Physics2D::AdoptColliders(Rigidbody2D& rb) {
    const Transform& root = rb.GetTransform();
    for (Collider2D* c : m_world->colliders) {
        if (!c->m_onStaticBody) continue;
        const Transform& t = c->GetTransform();
        if (&t != &root && !t.IsChildOf(root)) continue;
        if (c->GetComponentInParent<Rigidbody2D>() != &rb) continue;
        m_world->Unplace(*c);
        m_world->Place(*c);
    }
}

void Physics2D::RemoveBody(Rigidbody2D& rb) {
    if (!rb.m_body) return;
    // Its colliders leave with it; those still switched on stay as static ones.
    std::vector<Collider2D*> staying;
    auto& list = m_world->colliders;
    for (std::size_t i = list.size(); i-- > 0;) {
        Collider2D* c = list[i];
        if (c->m_attached != &rb) continue;
        RemoveCollider(*c);
        if (c->IsActiveAndEnabled() && !c->GetGameObject().IsDestroyed()) staying.push_back(c);
    }
    m_world->world.DestroyBody(rb.m_body);
    rb.m_body = nullptr;
    auto& bodies = m_world->bodies;
    const auto index = static_cast<std::size_t>(rb.m_index);
    bodies[index] = bodies.back();
    bodies[index]->m_index = static_cast<int>(index);
    bodies.pop_back();
    rb.m_index = -1;
    rb.m_physics = nullptr;
    for (Collider2D* c : staying) AddCollider(*c);
}
